/*
 * Pins the life cycle of objects and components: lookup by path and tag, callback order, deferred
 * destruction, activation, instantiation and parenting. Traced components write their callbacks
 * through a global pointer into the fixture's list, and the tests compare that list after stepping
 * frames. Creating a component calls nothing by itself on a scene that has not stepped; Step,
 * SetActive or Instantiate drives the callbacks.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

using test::EngineTest;

// Points at the running test's list, or is null between tests, when notes are dropped.
std::vector<std::string>* gTrace = nullptr;
void Note(const std::string& s) {
    if (gTrace) gTrace->push_back(s);
}

// Logs each callback as "id.Callback". The order value is handed to the engine through Order(),
// where a lower number wakes first.
struct Traced : Component {
    std::string id;
    int order = 0;
    explicit Traced(std::string i, int o = 0) : id(std::move(i)), order(o) {}
    int Order() const override { return order; }
    void Awake() override { Note(id + ".Awake"); }
    void OnEnable() override { Note(id + ".OnEnable"); }
    void Start() override { Note(id + ".Start"); }
    void Update() override { Note(id + ".Update"); }
    void OnDisable() override { Note(id + ".OnDisable"); }
    void OnDestroy() override { Note(id + ".OnDestroy"); }
};

class ObjectTest : public EngineTest {
protected:
    ObjectTest() { gTrace = &trace; }
    // This body runs before the trace member and the base fixture are destroyed, so callbacks
    // fired by the base's teardown find null instead of a dead list.
    ~ObjectTest() override { gTrace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(ObjectTest, FindWalksChildPathsWithSpacesAndParentheses) {
    Object& hub = scene().Create("System");
    Object& pause = scene().Create("Pause", &hub);
    Object& bg = scene().Create("Background", &pause);
    Object& tab = scene().Create("Video Tab", &bg);
    Object& label = scene().Create("Text (TMP)", &tab);
    EXPECT_EQ(hub.Find("Pause/Background/Video Tab/Text (TMP)"), &label);
    // A search from the scene names the root object first, while a search from an object starts at
    // its children and leaves out its own name.
    EXPECT_EQ(scene().Find("System/Pause/Background"), &bg);
    EXPECT_EQ(hub.Find("Pause/Missing"), nullptr);
    // Each path part must match a whole name, so "Text" does not find "Text (TMP)".
    EXPECT_EQ(hub.Find("Pause/Background/Video Tab/Text"), nullptr);
    EXPECT_EQ(hub.Find(""), nullptr);
    label.GetScene();
    tab.SetActive(false);  // inactive children are still found by path
    EXPECT_EQ(hub.Find("Pause/Background/Video Tab/Text (TMP)"), &label);
    EXPECT_EQ(label.Path(), "System/Pause/Background/Video Tab/Text (TMP)");
}

TEST_F(ObjectTest, TagsFindActiveObjectsInCreationOrder) {
    Object& a = scene().Create("a");
    Object& b = scene().Create("b");
    Object& c = scene().Create("c", &b);
    a.SetTag("T_Yes");
    c.SetTag("T_Yes");
    EXPECT_EQ(scene().FindWithTag("T_Yes"), &a);
    EXPECT_EQ(scene().FindAllWithTag("T_Yes"), (std::vector<Object*>{&a, &c}));
    b.SetActive(false);
    // c is itself still switched on, but its parent b is not, and that is enough to hide it from
    // tag searches.
    EXPECT_EQ(scene().FindAllWithTag("T_Yes"), (std::vector<Object*>{&a}));
    EXPECT_EQ(scene().FindWithTag("T_Stats"), nullptr);
}

TEST_F(ObjectTest, EveryAwakeRunsBeforeAnyStartAndLowerOrderWakesFirst) {
    Object& o = scene().Create("o");
    o.AddComponent<Traced>("late");
    scene().Create("menu").AddComponent<Traced>("menu", -100);
    o.AddComponent<Traced>("other");
    Step();
    // Awake and OnEnable run as a pair per component, then the Starts, then the Updates. menu has
    // order -100 and goes first although it was added second; late and other tie at 0 and keep the
    // order they were added in.
    EXPECT_EQ(trace, (std::vector<std::string>{"menu.Awake", "menu.OnEnable", "late.Awake", "late.OnEnable",
                                               "other.Awake", "other.OnEnable", "menu.Start", "late.Start",
                                               "other.Start", "menu.Update", "late.Update", "other.Update"}));
}

TEST_F(ObjectTest, DestroyInsideUpdateIsDeferredToTheEndOfTheFrame) {
    struct Killer : Component {
        Object* victim = nullptr;
        bool victimAliveDuringUpdate = false;
        void Update() override {
            if (!victim) return;
            GetScene().Destroy(*victim);
            // Read right after the Destroy call, so it records whether the victim outlives the
            // request.
            victimAliveDuringUpdate = !victim->IsDestroyed();
            // Cleared so that the second Step does not ask to destroy the same object again.
            victim = nullptr;
        }
    };
    Object& victim = scene().Create("victim");
    Object& child = scene().Create("child", &victim);
    child.AddComponent<Traced>("child");
    auto& killer = scene().Create("killer").AddComponent<Killer>();
    killer.victim = &victim;
    Step();  // killer starts and destroys in the same frame
    EXPECT_TRUE(killer.victimAliveDuringUpdate);
    EXPECT_TRUE(victim.IsDestroyed());
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_EQ(scene().Find("victim"), nullptr);
    // Destroying the parent takes the child along, and its component hears about it last.
    EXPECT_EQ(trace.back(), "child.OnDestroy");
    trace.clear();
    Step();
    EXPECT_TRUE(trace.empty());  // no updates after destruction
}

TEST_F(ObjectTest, TimedDestroyCountsGameTime) {
    Object& o = scene().Create("sound");
    scene().Destroy(o, 0.5);
    // The total is 0.45 s here and 0.55 s after the next call, one on each side of the 0.5 s
    // delay.
    StepSeconds(0.45);
    EXPECT_FALSE(o.IsDestroyed());
    StepSeconds(0.1);
    EXPECT_TRUE(o.IsDestroyed());
}

TEST_F(ObjectTest, InactiveObjectsWakeWhenFirstActivated) {
    Object& panel = scene().Create("panel");
    // Switched off before the component is added, so Awake has to wait for the first activation
    // and not merely for the next frame.
    panel.SetActive(false);
    panel.AddComponent<Traced>("p");
    Step();
    EXPECT_TRUE(trace.empty());
    panel.SetActive(true);
    // No Step lies between: SetActive itself runs Awake and OnEnable, while Start is left to the
    // next frame and becomes entry 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Step();
    EXPECT_EQ(trace[2], "p.Start");
    panel.SetActive(false);
    EXPECT_EQ(trace.back(), "p.OnDisable");
}

TEST_F(ObjectTest, InstantiateWakesTheCopyAtOnce) {
    // A template is a function that builds a fresh tree under the given parent and returns its
    // root, so two calls give two separate objects.
    Template tpl = [](Scene& s, Object* parent) -> Object& {
        Object& root = s.Create("Icon", parent);
        root.AddComponent<Traced>("icon");
        s.Create("Image", &root);
        return root;
    };
    Object& parent = scene().Create("canvas");
    Object& a = scene().Instantiate(tpl, &parent);
    Object& b = scene().Instantiate(tpl, &parent);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_NE(a.Find("Image"), nullptr);
    // There was no Step, so these callbacks ran inside Instantiate.
    EXPECT_EQ(trace, (std::vector<std::string>{"icon.Awake", "icon.OnEnable", "icon.Awake", "icon.OnEnable"}));
}

TEST_F(ObjectTest, WorldTransformFollowsParents) {
    Object& parent = scene().Create("parent");
    Object& child = scene().Create("child", &parent);
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalRotation(EulerDeg(0, 90, 0));
    child.SetLocalPosition({0, 0, 1});
    // A 90 degree yaw turns the child's +Z offset onto +X, so its world place is (1,0,0) + (1,0,0)
    // = (2,0,0).
    const Vec3 p = child.Position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Setting a world position has to be converted back through the parent's turn and offset;
    // reading it again checks both directions.
    child.SetPosition({5, 1, 5});
    EXPECT_NEAR(glm::length(child.Position() - Vec3(5, 1, 5)), 0, 1e-5);
    child.SetParent(nullptr);  // keeps its place in the world
    EXPECT_NEAR(glm::length(child.LocalPosition() - Vec3(5, 1, 5)), 0, 1e-4);
    EXPECT_NEAR(glm::length(parent.Forward() - Vec3(1, 0, 0)), 0, 1e-5);
}

}  // namespace
}  // namespace ll
