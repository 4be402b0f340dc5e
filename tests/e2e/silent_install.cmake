# The unattended installation ("/S") of the real Korvel.exe with the sample
# driver package, in the Windows XP 32-bit and Windows 7 64-bit prefixes; the
# logger test substitute of tools/kdrivers stands for a plugged-in logger.
korvel_test_exe(test_silent_install_e2e SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_silent_install.cpp ${CMAKE_CURRENT_LIST_DIR}/test_silent_install_refusals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_install_run_prefix.cpp
  ${CMAKE_SOURCE_DIR}/tools/prefixkit/prefix_kit.cpp
  ${CMAKE_SOURCE_DIR}/tests/kdrivers/kdriver_support.cpp ${CMAKE_SOURCE_DIR}/tests/support/wine_app_version.cpp
  LIBS uidriver)
target_compile_definitions(test_silent_install_e2e PRIVATE "KV_KORVEL=\"$<TARGET_FILE:Korvel>\""
                           "KORVEL_SAMPLE_PACKAGE=\"${CMAKE_SOURCE_DIR}/sample/package\""
                           "KV_KDRIVER_DIR=\"Z:$<TARGET_FILE_DIR:vexologger>\"")
add_dependencies(test_silent_install_e2e Korvel vexologger loggerctl)
# The 32-bit Korvel.exe beside the native Korvel64.exe of the release the
# native build made (KORVEL_RELEASE_DIR), as a customer unzips them.
set(kv_native_program ${KORVEL_RELEASE_DIR}/signed/Korvel64.exe)
if(KORVEL_BITS EQUAL 32 AND KORVEL_RELEASE_DIR)
  target_sources(test_silent_install_e2e PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_hand_over_run.cpp)
  target_compile_definitions(test_silent_install_e2e PRIVATE "KV_KORVEL64=\"${kv_native_program}\"")
endif()

# The engine failure as the interactive scenarios have it: in the Windows 7 64-bit prefix.
foreach(config "32;winxp;:SilentRefusal.EngineFailure*" "64;win7;none")
  list(GET config 0 arch)
  list(GET config 1 winver)
  list(GET config 2 skip)
  if(skip STREQUAL "none")
    set(skip "")
  endif()
  korvel_wine_test(e2e_silent_install_${winver}_${arch} PROGRAM $<TARGET_FILE:test_silent_install_e2e>
                   ARCH ${arch} WINVER ${winver} ARGS --gtest_filter=-SilentInstall.AKilledRun*:HandOverRun.*${skip}
                   TIMEOUT 900)
  korvel_wine_test(e2e_silent_interrupted_${winver}_${arch} PROGRAM $<TARGET_FILE:test_silent_install_e2e>
                   ARCH ${arch} WINVER ${winver} ARGS --gtest_filter=SilentInstall.AKilledRun* TIMEOUT 900)
endforeach()

# The hand-over to Korvel64.exe, on 64-bit Windows 7 and 10.
if(KORVEL_BITS EQUAL 32 AND KORVEL_RELEASE_DIR)
  foreach(winver win7 win10)
    korvel_wine_test(e2e_hand_over_${winver}_64 PROGRAM $<TARGET_FILE:test_silent_install_e2e>
                     ARCH 64 WINVER ${winver} ARGS --gtest_filter=HandOverRun.* TIMEOUT 900)
  endforeach()
endif()
