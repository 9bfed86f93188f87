/*
 * Turns the stored progress number into a scene name, so a stored 4 loads "5".
 */
#include "game/publisher/home_src.h"

#include <string>

#include "engine/core/engine.h"

namespace ll {

void homeSrc::开始游戏() {
    const int level = Prefs().GetInt("Level", 0);
    // Widened before the addition, so the largest int cannot overflow.
    Scenes().Load(std::to_string(static_cast<long long>(level) + 1));
}

}  // namespace ll
