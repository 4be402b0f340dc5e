# The shipped programs themselves: PE32 for Windows, system DLLs only, nothing
# that Windows 98 lacks, and the version resource.
add_test(NAME binary_imports
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_imports.sh $<TARGET_FILE:Korvel> $<TARGET_FILE:osreg>)
korvel_test_exe(test_binary_e2e SOURCES test_binary.cpp e2e_main.cpp LIBS version)
add_dependencies(test_binary_e2e Korvel)
korvel_wine_test(e2e_version_resource PROGRAM $<TARGET_FILE:test_binary_e2e> ARCH 32 WINVER winxp
                 ARGS $<TARGET_FILE:Korvel>)
