# ll_platform_services: system information and language, HTTP GET (libcurl multi, polled per
# frame) and the host bridge. host_bridge_android.cpp belongs to the Android build only.
pkg_check_modules(LL_CURL REQUIRED IMPORTED_TARGET libcurl)
add_library(ll_platform_services STATIC
  ${CMAKE_CURRENT_LIST_DIR}/system_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_bridge.cpp)
target_link_libraries(ll_platform_services PUBLIC ll_core PRIVATE PkgConfig::LL_CURL)
