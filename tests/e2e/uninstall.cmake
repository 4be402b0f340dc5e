# The driver taken off a PC by the real Korvel.exe: installed unattended, then
# removed by the commands of its entry in Programs and Features, with the
# panels and unattended; the logger test substitute of tools/kdrivers stands
# for a plugged-in logger. The native build's 64-bit prefix, Windows 7.
korvel_test_exe(test_uninstall_e2e SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_uninstall.cpp ${CMAKE_CURRENT_LIST_DIR}/test_install_run_prefix.cpp
  ${CMAKE_SOURCE_DIR}/tools/prefixkit/prefix_kit.cpp
  ${CMAKE_SOURCE_DIR}/tests/kdrivers/kdriver_support.cpp ${CMAKE_SOURCE_DIR}/tests/support/wine_app_version.cpp
  LIBS uidriver)
target_compile_definitions(test_uninstall_e2e PRIVATE "KV_KORVEL=\"$<TARGET_FILE:Korvel>\""
                           "KORVEL_SAMPLE_PACKAGE=\"${CMAKE_SOURCE_DIR}/sample/package\""
                           "KV_KDRIVER_DIR=\"Z:$<TARGET_FILE_DIR:vexologger>\"")
add_dependencies(test_uninstall_e2e Korvel vexologger loggerctl)
korvel_wine_test(e2e_uninstall_win7_64 PROGRAM $<TARGET_FILE:test_uninstall_e2e> ARCH 64 WINVER win7 TIMEOUT 900)
