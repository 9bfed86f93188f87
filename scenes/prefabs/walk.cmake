# The player rig and the walk-through demo rooms (physics, navigation, animation, controller).
add_library(ll_prefabs_walk STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/prefabs/player_rig.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/prefabs/walk_demo.cpp)
target_link_libraries(ll_prefabs_walk PUBLIC ll_core ll_render ll_physics ll_nav ll_anim ll_fps ll_kit_parts)
