ll_add_test(platform_input_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_input_test.cpp ${CMAKE_CURRENT_LIST_DIR}/touch_controls_test.cpp
  LIBS ll_platform)
ll_add_test(platform_window_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp LIBS ll_platform)
# The window draws through EGL without a display; Mesa's allocations at unload are not ours.
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_LIST_DIR}/window_test_env.cmake)
