#pragma once
// What every chapter's story director shares. A chapter script sits on the object tagged "System"
// beside the hub; at scene start it finds the hub, the menu, the player and the camera, then starts
// its opening; every frame it runs its continuous effects (the forced look) and its one-shot event
// checks in a fixed order. Each check fires once, on the first frame its condition holds:
//
//     if (Once(E0, Zudevede->FinishCleaning)) StartRoutine(GoHome());
//
// The job-site opening, the end-of-job closing, fade-and-teleport and the scare shapes live here so
// each chapter reads as its sequence of events. Waits count game time unless they say real time.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class Animator;
class Camera;
class EndScreen;
class FirstPersonController;
class Pause;
class PostVolume;
class Trigger;
class Zudevede;

class ChapterScript : public Component {
public:
    ll::Zudevede* Zudevede = nullptr;
    ll::Pause* Pause = nullptr;
    FirstPersonController* Player = nullptr;
    Object* Cam = nullptr;
    Animator* Crosshair = nullptr;
    PostVolume* Volume = nullptr;
    Object* IntroAnim = nullptr;

    // The chapter's trigger volumes by position, set when the scene is built.
    std::vector<Trigger*> T;

    // Forced look: while CamLook, the camera turns toward ToLookAt (LookCam points it exactly).
    bool CamLook = false;
    bool LookCam = false;
    Object* ToLookAt = nullptr;

    void Start() override;
    void Update() override;

    // True once the player has entered T[index] (a missing volume never counts).
    bool InT(size_t index) const;

    // How a job site opens: music, fade, objective, movement, the first line.
    struct JobOpening {
        float musicVolume = 0.15f;
        int objective = 0;
        bool showObjective = true;
        int firstLine = -1;  // -1: no line
        std::function<void()> extraSteps;
    };

    // A scene object the chapter names. A required one must be set by the builder; an optional one
    // (an entry of a list the chapter skips when empty, such as the flat's lamp switches) may be left
    // empty.
    enum class Need { Required, Optional };
    struct Reference {
        const char* name;
        const void* object;
        Need need = Need::Required;
    };

    // The chapter's scene references, every member of its references struct. Each required one left
    // empty is logged as an error at start and the chapter stays idle, so a builder that forgets one
    // is caught on the first frame rather than by a scare that never comes.
    virtual std::vector<Reference> References() const { return {}; }
    // The names of the required references the scene left empty (empty when the chapter is wired).
    std::vector<std::string> MissingReferences() const;
    // False when the chapter lacks the hub, the menu or a required reference: it logged why at
    // start and stays idle rather than run its story on holes.
    bool Wired() const { return wired_; }

protected:
    // The chapter's own start: NPC lines, first look target, then StartScene.
    virtual void ChapterStart() {}
    // The chapter's event checks, in order.
    virtual void Checks() {}

    // Sets the flag and answers true the first frame the condition holds.
    static bool Once(bool& flag, bool condition) {
        if (flag || !condition) return false;
        flag = true;
        return true;
    }

    Routine JobSiteOpening(JobOpening opening);
    // Removes the chapter's items, freezes the player, counts the earnings, saves, moves on.
    Routine EndOfJob(EndScreen* end, std::vector<int> items, int progress);
    // Behind a fade: the body moves to a local position, the stage's props appear, cleaning starts.
    Routine FadeAndTeleport(Object* body, Vec3 localPosition, std::function<void()> showProps);

    // A line in the log for each story event, so a playthrough can be followed afterwards.
    void Beat(const char* what) const;
    void RemoveItems(const std::vector<int>& codes);
    void SetMovement(bool on);
    void ZoomScare();       // the sudden field of view of 40 the menu eases back
    void SpendStamina();    // a scare leaves the player out of breath
    // A figure shown for two real seconds of slow motion, with its sting and the gasp after; it
    // leaves the player out of breath and the figure hidden again.
    Routine SlowMotionGlimpse(Object* figure);
    Camera* MainCamera() const { return camera_; }
    // Turns the view toward ToLookAt now (at once while LookCam), not on the next frame.
    void ForcedLook(float dt);

private:
    bool CheckReferences() const;
    Camera* camera_ = nullptr;
    bool wired_ = false;
};

}  // namespace ll
