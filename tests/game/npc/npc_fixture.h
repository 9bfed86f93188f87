#pragma once
// The "npc-test" room played headless: the neighbour walks to her spot; the player stands in
// front of her, looks at her face through the real controller and its focus ray, and clicks.
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/fps/first_person_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/s2_npc.h"
#include "tests/support/game_fixture.h"

namespace ll::test {

class NpcTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.scenes.Load("npc-test"));
        Step();
        player = scene().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        fps = player->Get<FirstPersonController>();
        cam = scene().FindWithTag("MainCamera");
        Object* o = scene().Find("Neighbour");
        ASSERT_NE(o, nullptr);
        person = o->Get<NPCDialogue>();
        walker = o->Get<_S2NPC>();
        anim = o->Get<Animator>();
        ASSERT_NE(person, nullptr);
    }

    // Steps until she has reached her spot (false after the limit).
    bool WaitForArrival(double limitSeconds = 10) {
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep) && !walker->_ReachTarget; ++i) Step();
        return walker->_ReachTarget;
    }

    // Stands `distance` metres in front of her and aims the view centre at her chest.
    void Face(float distance = 1.0f) {
        const Vec3 at = person->Obj().Position();
        player->SetPosition({at.x, 0.05f, at.z - distance});
        Step(2);
        Aim(at + Vec3(0, 1.1f, 0));
        Step(2);
    }
    void Aim(Vec3 target) {
        const Vec3 d = target - cam->Position();
        const float len = glm::length(d);
        fps->SetLook(std::atan2(d.x, d.z) * 57.29578f, -std::asin(d.y / len) * 57.29578f);
    }
    // Steps until the line is typed out (false after the limit).
    bool WaitForLine(double limitSeconds = 5) {
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep) && !person->LineComplete(); ++i) Step();
        return person->LineComplete();
    }

    std::string Verb() const { return person->InteractText ? person->InteractText->text : "<none>"; }
    float VerbAlpha() const { return person->UI2 ? person->UI2->alpha : -1; }
    std::string Sentence() const { return person->TheSentence ? person->TheSentence->text : "<none>"; }
    std::string Answer() const { return person->TheAnswer ? person->TheAnswer->text : "<none>"; }
    std::string Name() const { return person->TheName ? person->TheName->text : "<none>"; }
    float BoxAlpha() const { return person->UI ? person->UI->alpha : -1; }
    float AnswerAlpha() const { return person->Button ? person->Button->alpha : -1; }
    bool PlayerFree() const { return fps->playerCanMove && fps->cameraCanMove; }

    Object* player = nullptr;
    Object* cam = nullptr;
    FirstPersonController* fps = nullptr;
    NPCDialogue* person = nullptr;
    _S2NPC* walker = nullptr;
    Animator* anim = nullptr;
};

}  // namespace ll::test
