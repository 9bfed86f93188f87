/*
 * Carries one run of the game from its options to its exit code. RunGame reads the script, builds
 * the engine, loads the first scene, attaches the front end and registers the systems, then calls
 * Engine::Frame until a limit, a quit or a finished autoplay ends the loop. Results are printed
 * and written while the scene is still loaded; after that the scene is unloaded and the systems
 * are taken out. Most systems are locals handed to the engine by address, so they have to be
 * removed before the function returns.
 */
#include "app/game_loop.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/automation.h"
#include "app/autoplay.h"
#include "app/benchmark_start.h"
#include "app/front_end.h"
#include "app/load_timer.h"
#include "app/script_runner.h"
#include "app/soak_monkey.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/state_report.h"
#include "engine/audio/audio_system.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/http_client.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "scenes/scene_list.h"

namespace ll {
namespace {

// Accepts only text that is a number to its last character: "12" passes, while "12a", "+12", an
// empty text and a value too large for int fail. After a failure out may still have changed, as
// "12a" leaves 12 in it, so callers use it only on true.
bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool LoadFirstScene(SceneManager& scenes, const std::string& wanted) {
    if (!wanted.empty()) {
        int index = 0;
        // A whole number is taken as a build index and anything else as a scene name, so "3" loads
        // by index and "3a" by name.
        return ParseInt(wanted, index) ? scenes.Load(index) : scenes.Load(wanted);
    }
    if (SceneRegistry::Get().ByIndex(0)) return scenes.Load(0);
    return scenes.Load(std::string("sandbox"));
}

nlohmann::ordered_json BaseReport(Engine& engine) {
    nlohmann::ordered_json j;
    Scene* s = engine.scenes.Active();
    j["scene"] = engine.scenes.ActiveBuildIndex();
    j["sceneName"] = s ? s->Name() : "";
    j["time"] = engine.clock.RealClock();
    j["gameTime"] = engine.clock.GameClock();
    j["frames"] = engine.clock.FrameCount();
    j["timeScale"] = engine.clock.TimeScale();
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (auto& [k, v] : engine.settings.All()) {
        if (auto* i = std::get_if<int>(&v)) settings[k] = *i;
        else settings[k] = std::get<std::string>(v);
    }
    j["settings"] = settings;
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const LogLine& l : Log::Lines()) log.push_back(std::string(Log::LevelName(l.level)) + ": " + l.text);
    j["log"] = log;
    return j;
}

void WriteReport(Engine& engine, const std::string& path) {
    nlohmann::ordered_json j = BaseReport(engine);
    // Kept in a named value because items() refers to it for as long as the loop runs.
    const nlohmann::ordered_json sections = StateReport::Get().Collect();
    // A section that has the same key as a base entry replaces that entry.
    for (auto& [k, v] : sections.items()) j[k] = v;
    std::ofstream out(path, std::ios::trunc);
    // Names and texts from outside may hold any bytes; the report is always valid UTF-8 JSON.
    out << j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    // A failed open leaves the stream in a failed state, so this one test covers opening as well
    // as writing.
    if (!out) Log::Error("The state report could not be written to " + path);
}

// Sorts the caller's list in place, so the order of the frames is lost afterwards. The frame rate
// comes from the mean: 20 frames taking 400 ms in all print 50 fps.
void PrintPercentiles(std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    // Takes the nearest sample without interpolating: with 5 samples p50 is index 2 and p90 is 0.9
    // * 4 + 0.5 = 4.1, index 4, the slowest one.
    auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("frames %zu  mean %.2f ms  p50 %.2f  p90 %.2f  p99 %.2f  max %.2f  (%.1f fps)\n", ms.size(),
                sum / ms.size(), at(0.5), at(0.9), at(0.99), ms.back(), 1000.0 * ms.size() / sum);
}

}  // namespace

// Returns 0 after a good run, 1 when the options, the script or the first scene are refused or the
// script fails, and 2 when nothing can be shown, at the start or later.
int RunGame(const RunOptions& options) {
    namespace fs = std::filesystem;
    // A headless run draws nothing, so it could not take the pictures asked for.
    if (options.headless && !options.screenshots.empty()) {
        Log::Error("--screenshot needs a drawn frame and --headless draws none: run without --headless "
                   "(SDL_VIDEODRIVER=offscreen renders without a screen)");
        return 1;
    }
    const fs::path dataDir = SettingsStore::DefaultDataDir();
    std::error_code ec;
    // With the error code passed in, a directory that cannot be made does not throw, and the run
    // goes on.
    fs::create_directories(dataDir, ec);
    Log::SetFile((dataDir / "lowlight.log").string());

    std::vector<ScriptStep> steps;
    if (!options.scriptFile.empty()) {
        // A script is a few hundred lines; reading stops well past that, so a device or a huge
        // file is refused instead of filling memory.
        constexpr size_t kMaxScriptBytes = 1 << 20;
        std::ifstream in(options.scriptFile, std::ios::binary);
        if (!in) {
            Log::Error("The script " + options.scriptFile + " could not be read");
            return 1;
        }
        // The buffer is one byte longer than the limit, so a script of exactly 1,048,576 bytes
        // passes and a longer one shows itself by filling the extra byte.
        std::string text(kMaxScriptBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than the buffer ends the read in a failed state, which is normal here;
        // gcount tells how many bytes really came.
        text.resize(static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            Log::Error("The script " + options.scriptFile + " was rejected: it is longer than " +
                       std::to_string(kMaxScriptBytes >> 20) + " MiB");
            return 1;
        }
        ScriptParseResult parsed = ParseScript(text);
        if (!parsed.ok()) {
            Log::Error("The script " + options.scriptFile + " was rejected: " + parsed.error);
            return 1;
        }
        steps = std::move(parsed.steps);
    }

    float fixedDt = options.fixedDt;
    // Only a headless run gets a default step; a windowed one passes zero or less on to the engine
    // unchanged.
    if (fixedDt <= 0 && options.headless) fixedDt = 1.0f / 60.0f;
    Engine engine(EngineOptions{dataDir / "settings.json", fixedDt});
    // Set before the first scene loads, so the scene can already read them. A value that is wholly
    // a number is stored as an int, such as "3", and anything else as a string, such as "3x".
    for (auto& [key, value] : options.settings) {
        int n = 0;
        if (ParseInt(value, n))
            engine.settings.SetInt(key, n);
        else
            engine.settings.SetString(key, value);
    }
    // Seeded ahead of the scene load, so random draws made while loading follow the seed too.
    if (options.seed) Rng().Seed(*options.seed);

    // Headless runs measure text without fonts, so a machine with none still runs the game.
    if (options.headless) GlyphAtlas::SetSharedUsesFonts(false);
    // Has to come before the first load, which looks scenes up in the registry.
    RegisterScenes();
    if (!LoadFirstScene(engine.scenes, options.scene)) return 1;

    std::unique_ptr<FrontEnd> front = options.headless ? MakeHeadlessFrontEnd() : MakeWindowFrontEnd(options);
    if (!front || !front->Attach(engine)) {
        Log::Error("Nothing could be shown: no window could be opened (try --headless)");
        return 2;
    }

    // The world's systems, in hook order: physics steps, then navigation, pointer events, sound.
    PhysicsWorld physics;
    NavSystem navigation;
    UIEventSystem pointer;
    std::unique_ptr<AudioSystem> audio = AudioSystem::CreateDefault(options.headless);
    engine.AddSystem(&physics);
    engine.AddSystem(&navigation);
    engine.AddSystem(&pointer);
    engine.AddSystem(audio.get());
    // Web requests and the host's call-backs are polled once a frame on the main loop.
    HttpClient web;
    engine.AddSystem(&web);
    engine.AddSystem(&HostBridge::Get());

    ScriptRunner runner(std::move(steps));
    PlayerAutomation automation;
    // The runner reaches the interface and the player only through these callbacks. They hold
    // references to the pointer and automation locals, so the runner must not be used after those
    // are gone. An object without a RectTransform has no place on the screen and gives no point.
    runner.uiCentre = [](Object& o) -> std::optional<Vec2> {
        if (!o.Get<RectTransform>()) return std::nullopt;
        return UIScreenCentre(o);
    };
    runner.uiHit = [&pointer](Vec2 at) -> Object* {
        // Asked for at each call, since the active scene can change during the run.
        Scene* scene = Scenes().Active();
        return scene ? pointer.Raycast(*scene, at) : nullptr;
    };
    runner.lookAt = [&automation](Object& o) { automation.LookAt(o); };
    runner.walkTo = [&automation](Object& o) { automation.WalkTo(o); };
    engine.AddSystem(&runner);
    engine.AddSystem(&automation);
    LoadTimer loadTimer;
    engine.AddSystem(&loadTimer);
    AutoPlayer autoplay;
    autoplay.KeepTheDoll(options.autoplayKeepsDoll);
    if (options.autoplay) engine.AddSystem(&autoplay);
    std::unique_ptr<SoakMonkey> monkey;
    if (!options.soakFile.empty()) {
        monkey = std::make_unique<SoakMonkey>(options.soakFile, options.seed.value_or(1));
        engine.AddSystem(monkey.get());
        // A scene that is already active was loaded before the monkey joined, so it is handed over
        // here.
        if (engine.scenes.Active()) monkey->OnSceneLoaded(*engine.scenes.Active());
    }

    std::vector<Screenshot> shots = options.screenshots;
    // Sorted by time, so that a single index moving forward finds the next picture due.
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    size_t nextShot = 0;
    std::vector<double> frameMs;
    if (options.benchmarkFrames > 0) frameMs.reserve(options.benchmarkFrames);
    BenchmarkStart benchmarkStart;

    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    bool open = true;
    while (open && !engine.app.QuitRequested()) {
        if (options.autoplay && autoplay.Done()) break;
        // Negative seconds mean no limit. The small allowance keeps rounding in the summed steps
        // from costing an extra frame when the clock ends a hair below the limit.
        if (options.seconds >= 0 && engine.clock.RealClock() + 1e-9 >= options.seconds) break;
        const auto now = SteadyClock::now();
        // Measured from one frame's start to the next, so it takes in presenting and any pacing
        // sleep of the frame before.
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        loadTimer.BeginFrame(engine);
        engine.Frame(dt);
        // Presenting stays between BeginFrame and EndFrame, so the load timer's frame includes it.
        open = front->Present();
        loadTimer.EndFrame(engine);
        // Several pictures can fall due in one frame, hence the loop. A picture that fails is
        // warned about and passed over, otherwise it would be tried again after every frame; those
        // due after the run ends are not taken.
        while (nextShot < shots.size() && engine.clock.RealClock() + 1e-9 >= shots[nextShot].atSeconds) {
            if (!front->Screenshot(shots[nextShot].file))
                Log::Warning("No screenshot could be taken for " + shots[nextShot].file);
            ++nextShot;
        }
        // A benchmark skips Pace, so a frame-rate limit does not slow it down. Counting is asked
        // once after each frame, as it needs, and frames it holds back do not use up the number
        // asked for.
        if (options.benchmarkFrames > 0) {
            if (benchmarkStart.Counting(engine.scenes.Active(), engine.clock.RealClock()))
                frameMs.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - now).count());
            if (static_cast<int>(frameMs.size()) >= options.benchmarkFrames) break;
        } else {
            front->Pace();
        }
    }
    if (options.benchmarkFrames > 0) {
        // The first frame carries the scene's load: its build, its surface images and the
        // driver's first draw of everything, counted from the build's start.
        if (const auto& load = loadTimer.First())
            std::printf("load %.1f ms  build %.1f  start %.1f  first draw %.1f  (surface images %.1f)\n", load->totalMs,
                        load->buildMs, load->startMs, load->drawMs, load->texturesMs);
        if (benchmarkStart.FramesWaited() > 0)
            std::printf("opening: %d frames (%.1f s) under the chapter title, not counted\n",
                        benchmarkStart.FramesWaited(), benchmarkStart.SecondsWaited());
        PrintPercentiles(frameMs);
        // What the last frame cost the renderer, to see where frame time goes.
        if (const GLRenderer* r = GLRenderer::Current()) {
            const RenderStats& s = r->Stats();
            std::printf("last frame: %d draw calls, %d objects drawn, %d culled, %d lights, %d shadow casters, %lld triangles\n",
                        s.drawCalls, s.objectsDrawn, s.objectsCulled, s.lights, s.shadowCasters, s.triangles);
        }
    }

    // Written before the scene is unloaded, so the report shows the state in which the run ended.
    if (!options.dumpStateFile.empty()) WriteReport(engine, options.dumpStateFile);
    if (options.autoplay && autoplay.PlaysWholeGame()) {
        // One line for the whole story: the game time of each scene played, in order.
        std::string legs;
        double total = 0;
        for (const AutoPlayer::Leg& leg : autoplay.Legs()) {
            char part[48];
            // Each part brings its own leading space, so scene 3 played for 125 seconds adds "
            // 3:125"; snprintf cuts a part that is too long instead of running past the buffer.
            std::snprintf(part, sizeof part, " %d:%.0f", leg.scene, leg.gameSeconds);
            legs += part;
            total += leg.gameSeconds;
        }
        std::printf("autoplay: %s after %.1f s of game time, %.1f s of real time, caught %d times; scene:seconds%s\n",
                    autoplay.Done() ? "the whole game was played" : "stopped", total, engine.clock.RealClock(),
                    autoplay.Catches(), legs.c_str());
    } else if (options.autoplay) {
        std::printf("autoplay: %s after %.1f s of game time, %.1f s of real time, %d uses, caught %d times\n",
                    autoplay.Done() ? "the job site was left" : "stopped", autoplay.GameSecondsPlayed(),
                    engine.clock.RealClock(), autoplay.Uses(), autoplay.Catches());
    }
    if (monkey) {
        // The summary is written while the scene is still loaded and before the monkey leaves the
        // engine.
        monkey->WriteSummary();
        engine.RemoveSystem(monkey.get());
    }
    // Remembered ahead of the teardown, because the exit code is chosen only after it. A broken
    // front end still goes through the whole teardown.
    const bool broken = front->Broken();
    if (broken) Log::Error("Nothing more could be shown; the game stops");
    // The remaining systems are still registered here, so their OnSceneUnloading can run.
    engine.scenes.Unload();
    if (options.autoplay) engine.RemoveSystem(&autoplay);
    engine.RemoveSystem(&loadTimer);
    engine.RemoveSystem(&automation);
    engine.RemoveSystem(&runner);
    front->Detach(engine);
    // The reverse of the order in which they were added, so physics, the first of them, leaves
    // last. The host bridge is shared and outlives this function; the others are locals.
    for (EngineSystem* sys : std::initializer_list<EngineSystem*>{&HostBridge::Get(), &web, audio.get(), &pointer,
                                                                  &navigation, &physics})
        engine.RemoveSystem(sys);
    Log::SetFile("");
    // A front end that gave up outranks a failed script, so a run with both returns 2.
    if (broken) return 2;
    return runner.Failed() ? 1 : 0;
}

}  // namespace ll
