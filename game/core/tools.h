#pragma once
// What the player holds while cleaning: the hub's CurrentTool (and the save) keeps it as this number.

namespace ll {

enum class Tool : int {
    Hands = 0,  // puts broken things right
    Bag = 1,    // picks up trash
    Mop = 2,    // mops puddles
};

constexpr int ToInt(Tool tool) { return static_cast<int>(tool); }

}  // namespace ll
