ll_add_test(platform_services_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/locale_test.cpp ${CMAKE_CURRENT_LIST_DIR}/http_client_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/system_info_test.cpp ${CMAKE_CURRENT_LIST_DIR}/host_bridge_test.cpp
  LIBS ll_platform_services)
