#pragma once
// Where the story's scenes stand in the build order, for the game's rules about moving between
// them. The story's scene table (scenes/scene_list.cpp) builds them in this order and checks that
// it has exactly kSceneCount of them.

namespace ll::story {

inline constexpr int kTitle = 0;           // the main menu
inline constexpr int kFirstDay = 1;        // where a new game starts
inline constexpr int kFirstJob = 2;        // where "next" from the title leads: the neighbour's flat
inline constexpr int kBackToTitle = 5;     // after its lamps the story returns to the title
inline constexpr int kLastNight = 14;      // the last chapter played; the credits follow it
inline constexpr int kCredits = 15;        // the last scene: the credits roll back to the title
inline constexpr int kSceneCount = kCredits + 1;

}  // namespace ll::story
