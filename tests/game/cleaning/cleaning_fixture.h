#pragma once
// The "cleaning-test" room played headless: the job has begun, the player walks up to a cleanable,
// aims the view at it through the real controller and focus ray, picks a tool with its key and
// presses "MouseLeft".
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/fps/first_person_controller.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/cleaning/trash.h"
#include "game/interaction/interact.h"
#include "game/interaction/ui.h"
#include "tests/support/game_fixture.h"

namespace ll::test {

class CleaningTest : public GameTest {
protected:
    void SetUp() override { Enter("cleaning-test"); }

    // Loads the room and plays it for a while (by default until the job has begun).
    void Enter(const std::string& sceneName, double seconds = 2.5) {
        ASSERT_TRUE(engine_.scenes.Load(sceneName));
        StepSeconds(seconds);
        player = scene().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        fps = player->Get<FirstPersonController>();
        cam = scene().FindWithTag("MainCamera");
    }

    Trash* Find(const std::string& name) {
        Object* o = scene().Find(name);
        return o ? o->Get<Trash>() : nullptr;
    }
    Trash& Thing(const std::string& name) {
        Trash* t = Find(name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }

    // Stands 0.8 m from the thing on the side of the room's middle and looks at its centre.
    void Face(const Object& thing) {
        const Vec3 at = thing.Position();
        Vec3 side = Vec3(0, 0, -3) - Vec3(at.x, 0, at.z);
        side = glm::length(side) > 0.01f ? glm::normalize(side) : Vec3(0, 0, -1);
        player->SetPosition({at.x + side.x * 0.8f, 0.05f, at.z + side.z * 0.8f});
        Step(2);
        const Vec3 d = at - cam->Position();
        fps->SetLook(std::atan2(d.x, d.z) * 57.29578f, -std::asin(d.y / glm::length(d)) * 57.29578f);
        Step(2);
    }
    void Use(const Object& thing) {
        Face(thing);
        Press(Action::MouseLeft);
    }
    // The tool keys: 0 hands, 1 bag, 2 mop.
    void Hold(int tool) {
        static constexpr Action keys[] = {Action::Key1, Action::Key2, Action::Key3};
        Press(keys[tool]);
    }
    size_t Notifications() { return hub().ParentNotify->ChildCount(); }
    std::string TopNotification() {
        Object* row = hub().ParentNotify->Child(0);
        if (!row) return "<none>";
        auto* ui = row->Get<UI>();
        return ui && !ui->Text.empty() ? ui->Text[0]->text : "<no text>";
    }
    std::string Objective() {
        return hub().ObjectivesText.empty() ? "<none>" : hub().ObjectivesText[0]->text;
    }

    Object* player = nullptr;
    Object* cam = nullptr;
    FirstPersonController* fps = nullptr;
};

}  // namespace ll::test
