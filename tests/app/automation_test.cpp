// A script's look-at in the neighbour's flat: the view ends up on the object however the script
// got there: straight after the opening, halfway through a walk-to, or asked while the game held
// the view and turned it elsewhere.
#include <gtest/gtest.h>

#include "app/automation.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/render/camera.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

class LookAtTest : public test::GameTest {
protected:
    LookAtTest() { engine_.AddSystem(&automation); }
    ~LookAtTest() override { engine_.RemoveSystem(&automation); }

    static Object* FindNamed(Object& o, const std::string& name) {
        if (o.Name() == name) return &o;
        for (Object* c : o.Children())
            if (Object* f = FindNamed(*c, name)) return f;
        return nullptr;
    }
    Object& Named(const char* name) {
        Object* o = nullptr;
        for (Object* root : scene().Roots())
            if (!o) o = FindNamed(*root, name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Object& Camera() { return *scene().FindWithTag("MainCamera"); }
    // How closely the view points at the object's centre (1: dead on).
    float Aim(Object& target) {
        const Vec3 to = glm::normalize(target.Position() - Camera().Position());
        return glm::dot(Camera().Forward(), to);
    }

    PlayerAutomation automation;
};

TEST_F(LookAtTest, TheViewEndsOnTheObjectWhateverThePlayerWasDoing) {
    enum class Before { Nothing, Walking, ViewHeld };
    struct Case {
        const char* name;
        Before before;
        const char* target;
    };
    const Case cases[] = {{"behind the player, low down", Before::Nothing, "Front Door"},
                          {"halfway through a walk-to", Before::Walking, "Television"},
                          {"while the game held the view", Before::ViewHeld, "Television"}};
    for (const Case& c : cases) {
        Load(2);
        StepSeconds(4);  // the opening hands over movement 3.5 s in
        Object& counter = Named("Counter");
        Object& target = Named(c.target);
        // Face the kitchen counter first, so the target is well off to one side or behind.
        automation.LookAt(counter);
        Step();
        ASSERT_LT(Aim(target), 0.5f) << c.name;
        switch (c.before) {
            case Before::Nothing: automation.LookAt(target); break;
            case Before::Walking:
                automation.WalkTo(counter);
                StepSeconds(0.3);
                ASSERT_TRUE(automation.Walking()) << c.name;
                automation.LookAt(target);
                break;
            case Before::ViewHeld:
                // A conversation or a pick-up holds the view and turns the camera itself.
                pause().Movement(false);
                automation.LookAt(target);
                StepSeconds(0.5);
                Camera().SetRotation(LookRotation(glm::normalize(counter.Position() - Camera().Position())));
                StepSeconds(0.5);
                pause().Movement(true);
                break;
        }
        StepSeconds(1);
        EXPECT_GT(Aim(target), 0.995f) << c.name;
        EXPECT_FALSE(automation.Walking()) << c.name;
        EXPECT_FALSE(automation.LookPending()) << c.name;
    }
}

}  // namespace
}  // namespace ll
