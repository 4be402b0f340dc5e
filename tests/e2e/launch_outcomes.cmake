# The launch outcomes of the real Korvel.exe, in both prefixes.
korvel_test_exe(test_launch_outcomes_e2e SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_launch_outcomes.cpp ${CMAKE_CURRENT_LIST_DIR}/launch_evidence.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/wine_app_version.cpp ${CMAKE_SOURCE_DIR}/tools/prefixkit/prefix_kit.cpp
  LIBS uidriver)
target_compile_definitions(test_launch_outcomes_e2e PRIVATE "KORVEL_SAMPLE_PACKAGE=\"${CMAKE_SOURCE_DIR}/sample/package\"")
add_dependencies(test_launch_outcomes_e2e Korvel)
foreach(arch 32 64)
  korvel_wine_test(e2e_launch_outcomes_${arch} PROGRAM $<TARGET_FILE:test_launch_outcomes_e2e> ARCH ${arch}
                   ARGS $<TARGET_FILE:Korvel> TIMEOUT 300)
endforeach()
