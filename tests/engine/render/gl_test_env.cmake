# Every offscreen renderer test draws through EGL without a display and without leak reports.
if(DEFINED render_gl_offscreen_tests_TESTS)
  foreach(t IN LISTS render_gl_offscreen_tests_TESTS)
    set_tests_properties(${t} PROPERTIES ENVIRONMENT "LOWLIGHT_TEST=1;SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
