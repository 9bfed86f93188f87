#pragma once
// What the current OpenGL driver is: its version, its own words for the log and the system
// information, and the graphics chip's memory where the driver tells. Needs a current context.
#include <string>

namespace ll::gl {

struct DriverInfo {
    int version = 0;          // 10 x major + minor: 33 for 3.3
    std::string versionText;  // "4.5 (Core Profile) Mesa ..."; "?" when the driver does not say
    std::string renderer;     // "llvmpipe (...)"; empty when the driver does not say
    int memoryMB = 0;         // 0 where the driver does not tell
};

// Only the version when it is below 3.3: the rest is not asked of a driver that cannot run the game.
DriverInfo CurrentDriver();

}  // namespace ll::gl
