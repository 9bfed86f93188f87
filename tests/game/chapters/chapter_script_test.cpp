// The chapter framework: one-shot checks in order, the job-site opening and the forced look,
// played in a small room with the whole rig.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/chapter_script.h"
#include "game/core/story_scenes.h"
#include "scenes/prefabs/system_rig.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

// A chapter whose checks are switched from the test.
class ProbeChapter : public ChapterScript {
public:
    bool a = false, b = false, c = false;
    // One latch per check: Once sets it when its condition first holds and returns true only then,
    // so later changes of a, b or c cannot fire the same event again.
    bool E0 = false, E1 = false, E2 = false;
    std::vector<std::string> fired;
    // Read once, in ChapterStart, so it has to be set before the chapter starts. The builder does
    // that right after adding the component.
    bool openJob = false;
    Object* target = nullptr;  // a required reference
    Object* spare = nullptr;   // an optional one, never set
    using ChapterScript::Once;

    // Target is listed without a need and counts as required: left null, its name lands in
    // MissingReferences and the chapter stays idle.
    std::vector<Reference> References() const override {
        return {{"Target", target}, {"Spare", spare, Need::Optional}};
    }

protected:
    void ChapterStart() override {
        if (!openJob) return;
        // The objective and the line number are arbitrary to the framework but must match what the
        // opening test expects in the hub, 10 and 17.
        JobOpening o;
        o.musicVolume = 0.15f;
        o.objective = 10;
        o.firstLine = 17;
        StartRoutine(JobSiteOpening(std::move(o)));
    }
    void Checks() override {
        // Moving this below the E1 check would delay E1 by a frame: with a and b both set, E1
        // would still read E0 as false, and the test that steps once and expects both events would
        // fail.
        if (Once(E0, a)) fired.push_back("E0");
        // Sees E0 set by the check above in the same frame.
        if (Once(E1, E0 && b)) fired.push_back("E1");
        if (Once(E2, c)) fired.push_back("E2");
    }
};

// The probe exists only once its scene is being built, so a test cannot set its fields beforehand.
// It leaves the wish here and the builder picks it up during the load.
bool& OpenJob() {
    static bool open = false;
    return open;
}
// The builder forgets the probe's required reference.
bool& ForgetTarget() {
    static bool forget = false;
    return forget;
}

class ChapterScriptTest : public GameTest {
protected:
    void SetUp() override {
        // The initializer of a static local runs once per process, so the name is registered a
        // single time however many tests use the fixture. The builder therefore captures nothing
        // and reads both switches anew whenever it runs.
        static const bool registered = [] {
            SceneRegistry::Get().RegisterNamed("chapter-probe", [](Scene& s) {
                Object& floor = s.Create("Floor");
                floor.SetPosition({0, -0.5f, 0});
                floor.AddComponent<BoxCollider>(Vec3(20, 1, 20));
                Object& target = s.Create("Target");
                target.SetPosition({4, 1.6f, 0});
                SystemRigOptions o;
                o.fadeStart = false;
                SystemRig rig = BuildSystemRig(s, o);
                auto& probe = rig.system->AddComponent<ProbeChapter>();
                probe.openJob = OpenJob();
                // The Target object is created either way; only the pointer to it stays null, as
                // when a builder omits one assignment.
                if (!ForgetTarget()) probe.target = &target;
            });
            return true;
        }();
        (void)registered;
    }
    // The switch is static and outlives the test; left true, it would make later probes idle.
    // OpenJob needs no reset because LoadProbe writes it before each load.
    void TearDown() override { ForgetTarget() = false; }
    void LoadProbe(bool openJob) {
        OpenJob() = openJob;
        ASSERT_TRUE(engine_.scenes.Load("chapter-probe"));
        Step();
        chapter = scene().FindWithTag("System")->Get<ProbeChapter>();
        ASSERT_NE(chapter, nullptr);
    }
    // Belongs to the scene loaded last. A test that loads twice must use the value LoadProbe has
    // just stored, not a copy from before.
    ProbeChapter* chapter = nullptr;
};

TEST_F(ChapterScriptTest, EventsFireOnceInCheckOrderAndLaterChecksSeeEarlierFlags) {
    LoadProbe(false);
    chapter->a = chapter->b = true;
    Step();
    EXPECT_EQ(chapter->fired, (std::vector<std::string>{"E0", "E1"}));
    // A condition that goes false again undoes nothing; one that holds again fires nothing.
    chapter->a = false;
    Step(3);
    chapter->a = true;
    chapter->c = true;
    Step();
    EXPECT_EQ(chapter->fired, (std::vector<std::string>{"E0", "E1", "E2"}));
    EXPECT_TRUE(chapter->E0);
}

TEST_F(ChapterScriptTest, JobSiteOpeningHandsOverMovementThenSpeaks) {
    LoadProbe(true);
    auto* fps = scene().FindWithTag("Player")->Get<FirstPersonController>();
    StepSeconds(3.0);
    EXPECT_FALSE(fps->playerCanMove) << "the player waits behind the fade";
    EXPECT_EQ(hub().CurrentBGM, 0);
    // The waits add up: control must still be withheld at 3.0 s and handed over by 3.7 s, while
    // the first line is hidden at 3.7 s and fully shown by 4.9 s.
    StepSeconds(0.7);
    EXPECT_TRUE(fps->playerCanMove);
    EXPECT_TRUE(pause().Pauseable);
    EXPECT_EQ(hub().Objective, 10);
    EXPECT_FLOAT_EQ(hub().UIObjectiveF, 1);
    EXPECT_FLOAT_EQ(hub().UIDialogueF, 0);
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(hub().UIDialogueF, 1);
    EXPECT_EQ(hub().T_Dialogue->text, Zudevede::DialogueText(17));
}

TEST_F(ChapterScriptTest, ForcedLookTurnsTheViewAndLookingResumesFromThere) {
    LoadProbe(false);
    pause().Movement(false);
    Object* target = scene().Find("Target");
    // The target goes in before the switch, so CamLook is never on with ToLookAt unset.
    chapter->ToLookAt = target;
    chapter->CamLook = true;
    StepSeconds(0.5);
    Object* cam = scene().FindWithTag("MainCamera");
    const Vec3 want = glm::normalize(target->Position() - cam->Position());
    // Both vectors have unit length, so the dot product is the cosine of the angle between them:
    // 0.999 allows about 2.6 degrees, and the 0.99 after the handover about 8.
    EXPECT_GT(glm::dot(cam->Forward(), want), 0.999f);
    chapter->CamLook = false;
    pause().Movement(true);
    Step(3);
    EXPECT_GT(glm::dot(cam->Forward(), want), 0.99f) << "the controller picks the view up where it was left";
}

TEST_F(ChapterScriptTest, AMissingReferenceIsNamedAtStartAndTheChapterStaysIdle) {
    struct Case {
        bool forget;
        size_t errors;
        bool wired;
    };
    // The optional reference is left empty in both cases and never counts.
    for (const Case& c : {Case{false, 0, true}, Case{true, 2, false}}) {
        SCOPED_TRACE(c.forget ? "forgotten" : "set");
        ForgetTarget() = c.forget;
        // The capture has to exist before LoadProbe, since the missing reference is reported while
        // the helper loads and takes its first step.
        LogCapture log;
        LoadProbe(true);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        EXPECT_EQ(chapter->Wired(), c.wired);
        EXPECT_EQ(chapter->MissingReferences(), c.forget ? std::vector<std::string>{"Target"} : std::vector<std::string>{});
        EXPECT_EQ(log.Contains("the chapter's Target is not set in the scene"), c.forget);
        EXPECT_FALSE(log.Contains("Spare"));
        chapter->a = true;
        // Four seconds is longer than the 3.7 s in which the opening test sees objective 10
        // arrive, so its absence means an idle chapter and not an early look.
        StepSeconds(4);
        EXPECT_EQ(chapter->fired.size(), c.wired ? 1u : 0u) << "an idle chapter checks nothing";
        EXPECT_EQ(hub().Objective == 10, c.wired) << "an idle chapter does not open the job";
    }
}

// Every scene of the story carries its chapter script with every reference its builder owes it:
// dropping one assignment from a builder fails here by name.
TEST_F(GameTest, EveryChapterOfTheStoryIsWiredAtStart) {
    ASSERT_EQ(StorySceneCount(), story::kSceneCount);
    for (int index = 0; index < StorySceneCount(); ++index) {
        SCOPED_TRACE("scene " + std::to_string(index));
        Load(index);
        Object* system = scene().FindWithTag("System");
        ASSERT_NE(system, nullptr);
        const ChapterScript* chapter = system->Get<ChapterScript>();
        ASSERT_NE(chapter, nullptr) << "every scene runs a chapter script";
        std::string missing;
        // Names are joined first so that one failure lists all the missing references of a scene.
        for (const std::string& name : chapter->MissingReferences()) missing += " " + name;
        EXPECT_TRUE(missing.empty()) << "missing:" << missing;
        EXPECT_TRUE(chapter->Wired());
        // Scene 0 must be wired too, but it may have an empty list of references.
        if (index > 0) {
            EXPECT_FALSE(chapter->References().empty()) << "a chapter names what it uses";
        }
    }
}

}  // namespace
}  // namespace ll::test
