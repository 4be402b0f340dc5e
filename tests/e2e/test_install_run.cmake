# The installation run of the real Korvel.exe with the sample driver package,
# on Windows XP (32-bit prefix), Vista (64-bit) and 7 (both).
korvel_test_exe(test_install_run_e2e SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_install_run.cpp ${CMAKE_CURRENT_LIST_DIR}/test_install_run_failures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_install_run_prefix.cpp ${CMAKE_CURRENT_LIST_DIR}/test_install_cycles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_interrupted_runs.cpp ${CMAKE_CURRENT_LIST_DIR}/test_install_run_folders.cpp
  ${CMAKE_SOURCE_DIR}/tools/prefixkit/prefix_kit.cpp ${CMAKE_SOURCE_DIR}/tests/support/wine_app_version.cpp
  LIBS uidriver)
target_compile_definitions(test_install_run_e2e PRIVATE "KV_KORVEL=\"$<TARGET_FILE:Korvel>\""
                           "KORVEL_SAMPLE_PACKAGE=\"${CMAKE_SOURCE_DIR}/sample/package\"")
add_dependencies(test_install_run_e2e Korvel)

set(kv_run_basic "InstallRun.FirstInstallation:InstallRun.ReinstallationAnswered*")
foreach(config "32;winxp;${kv_run_basic}:InstallRun.LockedEarlierFile*:InstallRun.MissingDeletionInf:InstallRun.ProgramFolder*"
               "64;vista;${kv_run_basic}"
               "32;win7;${kv_run_basic}"
               "64;win7;${kv_run_basic}:InstallRun.LockedEarlierFileInAReinstallation:InstallRun.MissingInstallInf:InstallRun.EngineFailure:InstallRun.ProgramFolder*")
  list(GET config 0 arch)
  list(GET config 1 winver)
  list(GET config 2 filter)
  korvel_wine_test(e2e_install_run_${winver}_${arch} PROGRAM $<TARGET_FILE:test_install_run_e2e>
                   ARCH ${arch} WINVER ${winver} ARGS --gtest_filter=${filter} TIMEOUT 300)
endforeach()

# Reinstallation cycles, once, in the 64-bit prefix on Windows 7.
korvel_wine_test(e2e_install_cycles_win7_64 PROGRAM $<TARGET_FILE:test_install_run_e2e>
                 ARCH 64 WINVER win7 ARGS --gtest_filter=InstallCycles.* TIMEOUT 600)

# Runs killed at twenty points between START and their end, each followed by a
# whole run, in both prefixes.
korvel_wine_test(e2e_interrupted_runs_winxp_32 PROGRAM $<TARGET_FILE:test_install_run_e2e>
                 ARCH 32 WINVER winxp ARGS --gtest_filter=InterruptedRuns.* TIMEOUT 900)
korvel_wine_test(e2e_interrupted_runs_win7_64 PROGRAM $<TARGET_FILE:test_install_run_e2e>
                 ARCH 64 WINVER win7 ARGS --gtest_filter=InterruptedRuns.* TIMEOUT 900)
