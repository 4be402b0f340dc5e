# Smoke test: the real Korvel.exe under Wine, read and closed by the UI driver.
korvel_test_exe(test_smoke_e2e SOURCES test_smoke.cpp e2e_main.cpp ${CMAKE_SOURCE_DIR}/tests/support/wine_app_version.cpp
  LIBS uidriver)
add_dependencies(test_smoke_e2e Korvel)
korvel_wine_test(e2e_smoke_win98 PROGRAM $<TARGET_FILE:test_smoke_e2e> ARCH 32 WINVER win98
                 ARGS $<TARGET_FILE:Korvel> TIMEOUT 180)
