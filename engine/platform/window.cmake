# ll_platform: the SDL window and its GL context, device input (keyboard, mouse, gamepads) and the
# on-screen touch controls.
pkg_check_modules(LL_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(LL_EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(ll_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gamepad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/touch_controls.cpp)
target_link_libraries(ll_platform PUBLIC ll_core ll_render ll_platform_services PkgConfig::LL_SDL2 PRIVATE ll_render_gl PkgConfig::LL_EPOXY)
