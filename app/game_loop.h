#pragma once
// The game's frame loop, shared by main() and the scenario tests.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ll {

struct Screenshot {
    std::string file;
    double atSeconds = 0;
};

struct RunOptions {
    bool headless = false;
    std::string scene;           // build index or name; empty: the title scene, else the sandbox
    float fixedDt = 0;           // 0: measured (headless defaults to 1/60)
    std::optional<uint32_t> seed;
    double seconds = -1;         // stop after this much real time (headless: simulated)
    std::string scriptFile;
    std::string dumpStateFile;
    std::vector<std::pair<std::string, std::string>> settings;  // stored before the first frame
    std::vector<Screenshot> screenshots;
    bool autoplay = false;
    bool autoplayKeepsDoll = true;  // --doll keep|throw: autoplay's answer at the doll
    int benchmarkFrames = 0;     // > 0: render that many frames and print frame-time percentiles
    int width = 1280, height = 720;
    std::string soakFile;        // set: a monkey plays and reports slow frames and a wedged player here
};

// Runs the game until the player quits, the time runs out or the window closes. Returns the exit
// code: 0, or 1 when the script was rejected or a step could not be carried out, 2 when nothing
// could be shown.
int RunGame(const RunOptions& options);

}  // namespace ll
