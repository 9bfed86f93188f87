#pragma once
// Works out a combination the way a player does with the basement's clues: the notes put the toys
// in an order ("恐龙在卡车之前", "熊是第一个"), the board gives each toy its number.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ll {

// The digits of the toys in the one order the clues allow; nothing when the clues allow none or
// more than one (read loosely first, "before" as anywhere before, then as right before).
std::optional<std::string> SolveToyCode(const std::vector<std::string>& clueTexts,
                                        const std::vector<std::pair<std::string, int>>& numberedToys);

}  // namespace ll
