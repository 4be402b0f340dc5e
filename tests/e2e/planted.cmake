# Libraries planted beside Korvel.exe and osreg.exe, as an earlier drive-by
# download could leave them in the folder the installer is started from: one
# proxy per library, each forwarding the entries listed here to the real
# library in the system folder and leaving a marker file when it is loaded.
# The programs bind setupapi and newdev by full path and comctl32 through the
# manifest's side-by-side redirection; Windows itself may pull in version,
# uxtheme and dwmapi (the programs call none of their functions: their proxies
# forward what the system's own libraries use of them).
set(kv_proxy_dir ${CMAKE_CURRENT_BINARY_DIR}/proxies)
set(kv_proxy_setupapi
  SetupDiGetClassDevsA SetupDiEnumDeviceInfo SetupDiGetDeviceRegistryPropertyA SetupDiDestroyDeviceInfoList
  CM_Locate_DevNodeA CM_Reenumerate_DevNode CM_Get_DevNode_Status SetupDiSetDeviceRegistryPropertyA
  SetupCopyOEMInfA SetupGetStringFieldA SetupFindNextLine SetupOpenInfFileA SetupCloseInfFile SetupFindFirstLineA
  SetupDiCreateDeviceInfoList SetupDiCreateDeviceInfoA SetupDiCallClassInstaller SetupDiGetINFClassA
  SetupDiClassGuidsFromNameA SetupDiSetClassInstallParamsA SetupDiGetDeviceInstallParamsA
  SetupInstallFilesFromInfSectionA SetupCommitFileQueueA SetupOpenFileQueue SetupCloseFileQueue
  SetupInitDefaultQueueCallback SetupDefaultQueueCallbackA SetupTermDefaultQueueCallback
  SetupDiEnumDeviceInterfaces SetupDiGetDeviceInterfaceDetailA)
set(kv_proxy_newdev UpdateDriverForPlugAndPlayDevicesA)
set(kv_proxy_comctl32 InitCommonControlsEx InitCommonControls)
set(kv_proxy_version
  GetFileVersionInfoSizeA GetFileVersionInfoA VerQueryValueA GetFileVersionInfoSizeW GetFileVersionInfoW VerQueryValueW)
set(kv_proxy_uxtheme
  OpenThemeData CloseThemeData DrawThemeBackground DrawThemeText DrawThemeParentBackground GetThemePartSize
  GetThemeBackgroundContentRect IsThemeActive IsAppThemed IsThemeBackgroundPartiallyTransparent SetWindowTheme
  EnableThemeDialogTexture GetWindowTheme)
set(kv_proxy_dwmapi
  DwmIsCompositionEnabled DwmExtendFrameIntoClientArea DwmSetWindowAttribute DwmGetWindowAttribute DwmFlush)
set(kv_proxy_libraries setupapi newdev comctl32 version uxtheme dwmapi)

foreach(lib ${kv_proxy_libraries})
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/proxy_${lib})
  set(def "LIBRARY ${lib}.dll\nEXPORTS\n")
  set(inc "")
  foreach(entry ${kv_proxy_${lib}})
    string(APPEND def "  ${entry}=kv_thunk_${entry}\n")
    string(APPEND inc "KV_FORWARD(${entry})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${gen}/${lib}.def CONTENT "${def}")
  file(CONFIGURE OUTPUT ${gen}/forwarded.inc CONTENT "${inc}")
  add_library(proxy_${lib} SHARED ${CMAKE_CURRENT_LIST_DIR}/planted/proxy.cpp ${gen}/${lib}.def)
  target_compile_definitions(proxy_${lib} PRIVATE "KV_PROXY_LIBRARY=\"${lib}.dll\"")
  target_include_directories(proxy_${lib} PRIVATE ${gen})
  set_target_properties(proxy_${lib} PROPERTIES OUTPUT_NAME ${lib} PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${kv_proxy_dir})
  target_link_libraries(proxy_${lib} PRIVATE ${KORVEL_STATIC_LINK})
endforeach()

# The control: a program that imports every one of them statically.
add_executable(planted_control ${CMAKE_CURRENT_LIST_DIR}/planted/control.cpp)
target_link_libraries(planted_control PRIVATE setupapi newdev comctl32 version uxtheme dwmapi ${KORVEL_STATIC_LINK})

# The import check refuses a static import of each library outside the
# allowed list (the control has six of them), and an image without imports.
add_test(NAME binary_imports_refuses_others
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_imports_refuses.sh $<TARGET_FILE:planted_control>
                 "imports from setupapi\\.dll" "imports from newdev\\.dll" "imports from comctl32\\.dll"
                 "imports from version\\.dll" "imports from uxtheme\\.dll" "imports from dwmapi\\.dll")
add_executable(no_imports_image ${CMAKE_CURRENT_LIST_DIR}/no_imports.c)
target_link_options(no_imports_image PRIVATE -nostdlib -Wl,-e,${KORVEL_SYMBOL_PREFIX}start)
add_test(NAME binary_imports_refuses_empty
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_imports_refuses.sh $<TARGET_FILE:no_imports_image> "no import read")

# Each library planted beside copies of Korvel.exe and osreg.exe, a whole
# installation by each, in the XP (32-bit) and Windows 7 (64-bit) prefixes.
korvel_test_exe(test_planted_e2e SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_planted_libraries.cpp ${CMAKE_CURRENT_LIST_DIR}/test_install_run_prefix.cpp
  ${CMAKE_SOURCE_DIR}/tools/prefixkit/prefix_kit.cpp ${CMAKE_SOURCE_DIR}/tests/support/wine_app_version.cpp
  LIBS uidriver)
target_compile_definitions(test_planted_e2e PRIVATE "KV_KORVEL=\"$<TARGET_FILE:Korvel>\""
  "KV_OSREG=\"$<TARGET_FILE:osreg>\"" "KV_PLANTED_CONTROL=\"$<TARGET_FILE:planted_control>\""
  "KV_PROXY_DIR=\"${kv_proxy_dir}\"" "KORVEL_SAMPLE_PACKAGE=\"${CMAKE_SOURCE_DIR}/sample/package\"")
list(TRANSFORM kv_proxy_libraries PREPEND proxy_ OUTPUT_VARIABLE kv_proxy_targets)
add_dependencies(test_planted_e2e Korvel osreg planted_control ${kv_proxy_targets})
foreach(config "32;winxp" "64;win7")
  list(GET config 0 arch)
  list(GET config 1 winver)
  korvel_wine_test(e2e_planted_libraries_${winver}_${arch} PROGRAM $<TARGET_FILE:test_planted_e2e>
                   ARCH ${arch} WINVER ${winver} TIMEOUT 1200)
endforeach()
