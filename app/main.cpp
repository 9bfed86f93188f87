// lowlight: opens a window at the title scene, or runs the same frame loop headless.
#include <CLI/CLI.hpp>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/game_loop.h"

namespace {

// A number in [lo, hi]; unlike a plain range check, NaN and the infinities are refused.
std::string Plain(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

CLI::Validator FiniteRange(double lo, double hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            double v = 0;
            if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || v < lo || v > hi)
                return "must be a number from " + Plain(lo) + " to " + Plain(hi) + ", got " + text;
            return {};
        },
        "NUMBER in [" + Plain(lo) + " - " + Plain(hi) + "]");
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Big buffers (sound being made, pictures, meshes while they are built) get pages of their
    // own that go back to the system when freed. Left to itself the allocator raises this bar
    // after the first big frees and then keeps such buffers in its heap: about 9 MB more at the
    // peak of a chapter's load.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    ll::RunOptions o;
    CLI::App cli{"lowlight - a short first-person horror game"};
    std::vector<std::string> settings, shots;
    double seed = -1;
    cli.add_flag("--headless", o.headless, "Run the frame loop without a window, sound or GPU");
    cli.add_option("--scene", o.scene, "Start at this scene: a build index (0-15) or a name such as sandbox");
    cli.add_option("--fixed-dt", o.fixedDt, "Every frame lasts exactly this many seconds (repeatable runs)")->check(FiniteRange(0.0, 1.0));
    cli.add_option("--seed", seed, "Seed the random generator")->check(FiniteRange(0.0, 4294967295.0));
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of real (headless: simulated) time")
        ->check(FiniteRange(0.0, 1e9));
    cli.add_option("--script", o.scriptFile, "Play timed input from this file (see README)")->check(CLI::ExistingFile);
    cli.add_option("--dump-state", o.dumpStateFile, "Write a JSON report of the game's state at the end");
    cli.add_option("--setting", settings, "KEY=VALUE stored before the first frame (repeatable)");
    cli.add_option("--screenshot", shots, "FILE@SECONDS: write a PNG of the frame at that time (repeatable)");
    cli.add_flag("--autoplay", o.autoplay, "Let the game play the current job site by itself");
    std::string doll = "keep";
    cli.add_option("--doll", doll, "Autoplay's answer when the doll asks: keep (default) or throw")
        ->check(CLI::IsMember({"keep", "throw"}));
    cli.add_option("--benchmark-frames", o.benchmarkFrames, "Render this many frames and print frame times");
    cli.add_option("--soak", o.soakFile, "Random input for soak runs; slow frames and a wedged player go to this file");
    cli.add_option("--width", o.width, "Window width in pixels");
    cli.add_option("--height", o.height, "Window height in pixels");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);  // prints what was wrong
        return 1;
    }

    if (seed >= 0) o.seed = static_cast<uint32_t>(seed);
    o.autoplayKeepsDoll = doll == "keep";
    for (const std::string& s : settings) {
        const size_t eq = s.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "--setting needs KEY=VALUE, got '%s'\n", s.c_str());
            return 1;
        }
        o.settings.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    }
    for (const std::string& s : shots) {
        const size_t at = s.rfind('@');
        char* end = nullptr;
        const double t = at == std::string::npos ? -1 : std::strtod(s.c_str() + at + 1, &end);
        if (at == std::string::npos || at == 0 || t < 0 || !end || *end) {
            std::fprintf(stderr, "--screenshot needs FILE@SECONDS, got '%s'\n", s.c_str());
            return 1;
        }
        o.screenshots.push_back({s.substr(0, at), t});
    }
    return ll::RunGame(o);
}
