# End-to-end scenarios with the test-only kernel drivers of tools/kdrivers.
korvel_test_exe(test_kdriver_e2e SOURCES test_kdriver_disconnect.cpp
  ${CMAKE_SOURCE_DIR}/tests/kdrivers/kdriver_support.cpp ${CMAKE_SOURCE_DIR}/tests/support/wine_app_version.cpp
  LIBS uidriver)
target_compile_definitions(test_kdriver_e2e PRIVATE "KV_KDRIVER_DIR=\"Z:$<TARGET_FILE_DIR:vexologger>\""
                           "KV_KORVEL=\"$<TARGET_FILE:Korvel>\"")
add_dependencies(test_kdriver_e2e vexologger loggerctl devhold Korvel)
foreach(arch 32 64)
  korvel_wine_test(e2e_kdriver_disconnect_win${arch} PROGRAM $<TARGET_FILE:test_kdriver_e2e> ARCH ${arch}
                   WINVER winxp TIMEOUT 180)
endforeach()
