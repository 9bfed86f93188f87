#include "app/front_end.h"
#include "app/game_loop.h"
#include "engine/core/log.h"

namespace ll {

// Replaced by the SDL window and the GL renderer once they are built into the game.
std::unique_ptr<FrontEnd> MakeWindowFrontEnd(const RunOptions&) {
    Log::Error("This build has no window support; run with --headless");
    return nullptr;
}

}  // namespace ll
