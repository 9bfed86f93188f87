#pragma once
// The whole game headless: every scene registered, physics, navigation, pointer events and silent
// audio on a fixed 1/60 s frame, with helpers that act as a player would (press an action, click
// a UI element by its path) and read what the player sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "scenes/chapter_rooms.h"
#include "scenes/scene_list.h"

namespace ll::test {

// "Any gameplay scene" for tests of the menus, the HUD and the save: a plain furnished room whose
// fade hands over movement by itself about 1.7 s in and whose exit door ends it as a chapter does
// (save n + 1, then scene n + 1). Every chapter of the story is built, so a test that loads it
// (LoadPlainRoom) gets the plain room there and after it for the rest of the test, in place of chapters 12
// and 13; the next test registers the story's scenes again.
inline constexpr int kPlainRoom = 12;

class GameTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr int kPlainRoom = test::kPlainRoom;

    GameTest() : engine_(EngineOptions{{}, kStep}), audio_(AudioSystem::CreateDefault(true)) {
        Screen().width = 1920;
        Screen().height = 1080;
        AudioListener::pause = false;
        engine_.AddSystem(&physics_);
        engine_.AddSystem(&nav_);
        engine_.AddSystem(&pointer_);
        engine_.AddSystem(audio_.get());
        RegisterScenes();
    }
    ~GameTest() override {
        engine_.scenes.Unload();
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{audio_.get(), &pointer_, &nav_, &physics_})
            engine_.RemoveSystem(s);
    }

    // The plain room at kPlainRoom (and after it, where its exit door leads), for this test.
    void LoadPlainRoom() {
        for (int i : {kPlainRoom, kPlainRoom + 1})
            SceneRegistry::Get().Register(i, "Plain Room " + std::to_string(i), [i](Scene& s) { BuildChapterRoom(s, i); });
        Load(kPlainRoom);
    }
    void Load(int index) {
        ASSERT_TRUE(engine_.scenes.Load(index));
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Frame(kStep);
    }
    void StepSeconds(double s) { Step(static_cast<int>(s / kStep + 0.5)); }
    // Steps until the scene with this build index is active (false after the limit).
    bool StepUntilScene(int index, double limitSeconds = 10) {
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep); ++i) {
            if (engine_.scenes.ActiveBuildIndex() == index && !engine_.scenes.HasPending()) return true;
            Step();
        }
        return engine_.scenes.ActiveBuildIndex() == index;
    }
    // A press and its release, a frame each, as a quick key tap is.
    // Steps until a different scene (or a fresh copy of the same one) is active.
    bool StepUntilNewScene(double limitSeconds = 10) {
        const uint64_t loads = engine_.scenes.LoadCount();
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep); ++i) {
            Step();
            if (engine_.scenes.LoadCount() != loads) return true;
        }
        return false;
    }
    void Press(Action a) {
        engine_.input.Tap(InputSource::Script, a);
        Step(2);
    }
    // A pointer click at the element's centre, through the same path a mouse takes.
    void Click(const std::string& pathFromPause) {
        Object* o = pause().Obj().Find(pathFromPause);
        ASSERT_NE(o, nullptr) << pathFromPause;
        engine_.input.TapPointer(InputSource::Script, UIScreenCentre(*o));
        Step(2);
    }

    Scene& scene() { return *engine_.scenes.Active(); }
    Pause& pause() { return *scene().FindWithTag("Pause")->Get<Pause>(); }
    Zudevede& hub() { return *scene().FindWithTag("System")->Get<Zudevede>(); }
    bool Active(const std::string& pathFromPause) {
        Object* o = pause().Obj().Find(pathFromPause);
        return o && o->ActiveInHierarchy();
    }

    Engine engine_;
    PhysicsWorld physics_;
    NavSystem nav_;
    UIEventSystem pointer_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace ll::test
