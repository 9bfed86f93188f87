#pragma once
// The "interaction-test" room played headless: the player is put in front of a prop, looks at
// it through the real controller and its focus ray, and presses the named actions.
#include <cmath>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/fps/first_person_controller.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/interaction/interact.h"
#include "tests/support/game_fixture.h"

namespace ll::test {

class InteractionTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.scenes.Load("interaction-test"));
        StepSeconds(2.5);  // the fade hands over movement
        player = scene().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        fps = player->Get<FirstPersonController>();
        cam = scene().FindWithTag("MainCamera");
    }

    Interact& Thing(const std::string& name) {
        Object* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->Get<Interact>();
    }

    // Stands `distance` metres from the thing (on the floor, on the side of -Z unless told) and
    // aims the view centre at it.
    void Face(Interact& it, float distance = 0.8f, Vec3 side = {0, 0, -1}) {
        const Vec3 at = it.Obj().Position();
        player->SetPosition({at.x + side.x * distance, 0.05f, at.z + side.z * distance});
        Step(2);
        Aim(at);
        Step(2);
    }
    void Aim(Vec3 target) {
        const Vec3 d = target - cam->Position();
        const float len = glm::length(d);
        fps->SetLook(std::atan2(d.x, d.z) * 57.29578f, -std::asin(d.y / len) * 57.29578f);
    }
    void Use(Interact& it) {
        Press(Action::MouseLeft);
        (void)it;
    }
    std::string Label(Interact& it) const { return it.InteractText ? it.InteractText->text : "<none>"; }
    bool LabelShown(Interact& it) const { return it.InteractBackground && it.InteractBackground->ActiveSelf(); }
    float IconAlpha(Interact& it) const { return it.UI ? it.UI->alpha : -1; }

    Object* player = nullptr;
    Object* cam = nullptr;
    FirstPersonController* fps = nullptr;
};

}  // namespace ll::test
