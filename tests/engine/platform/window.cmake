ll_add_test(platform_input_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_input_test.cpp ${CMAKE_CURRENT_LIST_DIR}/touch_controls_test.cpp
  LIBS ll_platform)
