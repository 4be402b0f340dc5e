# Windows 8, 8.1, 10 and 11, 64-bit, in the native build's 64-bit prefix: the
# installation, reinstallation, unattended run and removal scenarios of the
# other groups, gathered into one program so that each Windows costs one run.
# Windows 10 gets them all; 8 and 8.1 a first installation, a reinstallation,
# an unattended reinstallation and the unattended removal; 11 (through the
# prefix's version keys, which Wine 8 reads when no version is forced) an
# unattended installation and removal, whose log names it.
korvel_test_exe(test_later_windows_e2e SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_install_run.cpp ${CMAKE_CURRENT_LIST_DIR}/test_silent_install.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_uninstall.cpp ${CMAKE_CURRENT_LIST_DIR}/test_install_run_prefix.cpp
  ${CMAKE_SOURCE_DIR}/tools/prefixkit/prefix_kit.cpp
  ${CMAKE_SOURCE_DIR}/tests/kdrivers/kdriver_support.cpp ${CMAKE_SOURCE_DIR}/tests/support/wine_app_version.cpp
  LIBS uidriver)
target_compile_definitions(test_later_windows_e2e PRIVATE "KV_KORVEL=\"$<TARGET_FILE:Korvel>\""
                           "KORVEL_SAMPLE_PACKAGE=\"${CMAKE_SOURCE_DIR}/sample/package\""
                           "KV_KDRIVER_DIR=\"Z:$<TARGET_FILE_DIR:vexologger>\"")
add_dependencies(test_later_windows_e2e Korvel vexologger loggerctl)

set(kv_later_install "InstallRun.FirstInstallation:InstallRun.ReinstallationAnsweredYes")
set(kv_later_silent "SilentInstall.FirstInstallationShowsNothing*:SilentInstall.ReinstallationRemoves*")
set(kv_later_removal "Uninstall.ProgramsAndFeatures*:Uninstall.TheEntrysCommand*:Uninstall.TheQuietCommand*")
foreach(config "win10;${kv_later_install}:${kv_later_silent}:${kv_later_removal}"
               "win81;${kv_later_install}:SilentInstall.ReinstallationRemoves*:Uninstall.TheQuietCommand*"
               "win8;${kv_later_install}:SilentInstall.ReinstallationRemoves*:Uninstall.TheQuietCommand*"
               "win11;SilentInstall.FirstInstallationShowsNothing*:Uninstall.TheQuietCommand*")
  list(GET config 0 winver)
  list(GET config 1 filter)
  korvel_wine_test(e2e_later_windows_${winver}_64 PROGRAM $<TARGET_FILE:test_later_windows_e2e>
                   ARCH 64 WINVER ${winver} ARGS --gtest_filter=${filter} TIMEOUT 900)
endforeach()
