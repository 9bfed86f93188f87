ll_add_test(render_gl_model_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/primitive_mesh_test.cpp ${CMAKE_CURRENT_LIST_DIR}/surface_texture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_items_test.cpp ${CMAKE_CURRENT_LIST_DIR}/occlusion_buffer_test.cpp
  LIBS ll_render_gl)
ll_add_test(render_gl_offscreen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gl_renderer_test.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp
  LIBS ll_render_gl ll_platform)
# Mesa keeps allocations until unload; those are not ours.
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_LIST_DIR}/gl_test_env.cmake)
pkg_check_modules(LL_TEST_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(render_gl_offscreen_tests PRIVATE PkgConfig::LL_TEST_STB)
