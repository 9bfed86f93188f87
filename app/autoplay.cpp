#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "app/clue_solver.h"
#include "game/cleaning/trash.h"
#include "game/core/pause.h"
#include "game/core/story_scenes.h"
#include "game/core/zudevede.h"
#include "game/interaction/code_digits.h"
#include "game/interaction/interact.h"
#include "game/interaction/key.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"

namespace ll {
namespace {

constexpr int kBinCode = 9;      // the bin's text code
constexpr int kBucketCode = 10;  // the bucket's

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float WrapDegrees(float d) {
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

bool Live(const Object* o) { return o && !o->IsDestroyed() && o->ActiveInHierarchy(); }

// How close the player stands to use a thing of this goal (doors, pick-ups, locks a little further).
float UseDistance(int goal) { return goal >= 6 ? 1.25f : 1.05f; }

// A door that opens like any other once its key has been used (not a drawer or a cabinet).
// The name a job's last trigger volume carries when walking into it ends the job.
constexpr const char* kWayOut = "Way Out";
constexpr int kTitleScene = story::kTitle;
constexpr int kCreditsScene = story::kCredits;

bool IsRoomDoor(const OpenLogic& d) { return d._SecondaryType == SecondaryType::DoorDefault; }

}  // namespace

void AutoPlayer::Begin(Scene& scene) {
    started_ = true;
    sceneIndex_ = scene.BuildIndex();
    // Started on the title: the whole story is played, not just one job site.
    wholeGame_ = sceneIndex_ == kTitleScene;
}

void AutoPlayer::OnSceneLoaded(Scene& scene) {
    if (!started_) Begin(scene);
    if (wholeGame_) {
        const int from = legs_.empty() ? sceneIndex_ : legs_.back().scene;
        if (scene.BuildIndex() != from || legs_.empty()) {
            if (scene.BuildIndex() == kTitleScene && from == kCreditsScene) {
                done_ = true;
                Log::Info("Autoplay: the whole game is played after " + std::to_string(static_cast<int>(gameSeconds_)) +
                          " s of game time, caught " + std::to_string(catches_) + " times");
            }
            legs_.push_back({scene.BuildIndex(), 0});
            if (scene.BuildIndex() == kTitleScene) ++titleVisits_, titleStep_ = 0, titleSince_ = Time().RealClock();
        }
    } else if (started_ && scene.BuildIndex() != sceneIndex_) {
        done_ = true;
        Log::Info("Autoplay: the job site is left after " + std::to_string(static_cast<int>(gameSeconds_)) +
                  " s of game time and " + std::to_string(uses_) + " uses, caught " + std::to_string(catches_) +
                  " times");
    }
    quietSince_ = gameSeconds_;
    if (scene.BuildIndex() != sightingsScene_) sightings_.clear(), sightingsScene_ = scene.BuildIndex();
    step_ = Step::Choose;
    target_ = {};
    skipped_.clear();
}

void AutoPlayer::WorkTheTitle(Scene& scene, InputActions& input, double now) {
    Object* tagged = scene.FindWithTag("Pause");
    if (!tagged) return;
    // The title shows its logo first; a click brings the menu, then the choice and its Yes.
    const bool fresh = titleVisits_ <= 1;
    const char* steps[] = {nullptr, fresh ? "Background/_Pause/NewGame" : "Background/_Pause/Continue",
                           fresh ? "Background/_NewGame/Yes" : "Background/_Continue/Yes"};
    const double at = titleSince_ + 2.5 + 0.5 * titleStep_;
    if (now < at) return;
    // A first run asks for the settings first; their Start takes the defaults.
    Object* first = tagged->Find("Background/_Initial/Initial Tab/Start");
    if (first && first->ActiveInHierarchy()) {
        Tap(input, *first);
        titleSince_ = now;
        titleStep_ = 0;
        return;
    }
    if (titleStep_ == 0) {
        Press(input, Action::MouseLeft);
    } else {
        Object* button = tagged->Find(steps[titleStep_]);
        if (button && button->ActiveInHierarchy()) Tap(input, *button);
    }
    // Round again if the menu did not take the clicks (a scene change ends this on its own).
    titleStep_ = (titleStep_ + 1) % 3;
    if (titleStep_ == 0) titleSince_ = now;
}

void AutoPlayer::OnSceneUnloading(Scene&) {
    parts_ = {};  // a reloaded scene may come back at the same address
    step_ = Step::Choose;
    target_ = {};
}

void AutoPlayer::ResetAxes(InputActions& input) {
    for (AxisId a : {AxisId::MouseX, AxisId::MouseY, AxisId::Horizontal, AxisId::Vertical})
        input.SetAxis(InputSource::Script, a, 0);
}

void AutoPlayer::Press(InputActions& input, Action a) { input.Tap(InputSource::Script, a); }

void AutoPlayer::Skip(const Target& t, double forSeconds) {
    if (!t.object) return;
    // Each further failure with the same thing waits twice as long, so the rest gets its turn.
    for (SkipEntry& e : skipped_)
        if (e.object == t.object) {
            e.failures = std::min(e.failures + 1, 5);
            e.until = Time().RealClock() + forSeconds * static_cast<double>(1 << e.failures);
            return;
        }
    skipped_.push_back({t.object, Time().RealClock() + forSeconds, 0});
}

bool AutoPlayer::Skipped(const Object* o) const {
    const double now = Time().RealClock();
    return std::any_of(skipped_.begin(), skipped_.end(), [&](const SkipEntry& e) { return e.object == o && e.until > now; });
}

void AutoPlayer::FindParts(Scene& scene) {
    parts_ = {};
    parts_.scene = &scene;
    if (Object* o = scene.FindWithTag("System")) parts_.hub = o->Get<Zudevede>();
    if (Object* o = scene.FindWithTag("Pause")) parts_.pause = o->Get<Pause>();
    if (Object* o = scene.FindWithTag("Player")) parts_.fps = o->Get<FirstPersonController>();
    // Everyone who may talk, hidden ones too: people are placed when the scene is built.
    parts_.people = scene.FindComponents<NPCDialogue>(true);
    parts_.locks = scene.FindComponents<CodeDigits>(true);
}

std::string AutoPlayer::KnownCode() const {
    // What the player has read: the notes carried, and the numbered toys on the clue board.
    std::vector<std::string> notes;
    for (int code : parts_.hub->Save.Inventory) {
        auto kind = parts_.hub->ItemTypeMapping.find(code);
        if (kind != parts_.hub->ItemTypeMapping.end() && kind->second == "Note") notes.push_back(Zudevede::NoteText(code));
    }
    std::vector<std::pair<std::string, int>> toys;
    for (Object* card : parts_.scene->FindAllWithTag("ClueCard")) {
        const std::string& name = card->Name();
        const size_t space = name.rfind(' ');
        if (space == std::string::npos || space + 1 >= name.size()) continue;
        toys.emplace_back(name.substr(0, space), std::atoi(name.c_str() + space + 1));
    }
    return SolveToyCode(notes, toys).value_or("");
}

void AutoPlayer::Tap(InputActions& input, const Object& button) {
    input.TapPointer(InputSource::Script, UIScreenCentre(button));
}

bool AutoPlayer::DialLock(InputActions& input, double now) {
    for (CodeDigits* lock : parts_.locks) {
        if (lock->IsDestroyed() || !lock->Closeable) continue;
        if (now < nextPressAt_) return true;
        const std::string code = KnownCode();
        if (code.size() != CodeDigits::kWheels) {
            Press(input, Action::MouseRight);  // nothing to dial yet
            nextPressAt_ = now + 0.5;
            return true;
        }
        // The digits as the wheels show them on screen; the first one off turns the short way.
        for (int i = 0; i < CodeDigits::kWheels; ++i) {
            const Text* shown = lock->DigitText[static_cast<size_t>(i)];
            if (!shown || shown->text.empty()) continue;
            const int have = shown->text[0] - '0', want = code[static_cast<size_t>(i)] - '0';
            if (have == want) continue;
            const bool up = (want - have + 10) % 10 <= 5;
            Object* wheel = shown->Obj().Parent();
            if (Object* button = wheel ? wheel->Find(up ? "Up" : "Down") : nullptr) Tap(input, *button);
            nextPressAt_ = now + 0.12;
            return true;
        }
        return true;  // every wheel reads the code: the lock is falling
    }
    return false;
}

bool AutoPlayer::ChooseKey(InputActions& input, double now) {
    KeySelection* door = parts_.hub->CurrentOpenLogic;
    if (!door) return false;
    if (now < nextPressAt_) return true;
    nextPressAt_ = now + 0.5;
    for (Object* row : parts_.scene->FindAllWithTag("Key"))
        if (auto* key = row->Get<Key>(); key && key->KeyCode == door->KeyCodeWanted() && row->ActiveInHierarchy()) {
            Tap(input, *row);
            ++uses_;
            return true;
        }
    Press(input, Action::MouseRight);  // not carrying it
    return true;
}

AutoPlayer::Target AutoPlayer::Choose(Scene& scene) const {
    Zudevede* hub = parts_.hub;
    if (!hub || !parts_.fps) return {};
    const Vec3 me = parts_.fps->Obj().Position();
    auto nearest = [&](auto&& candidates) {
        Target best;
        float bestD = std::numeric_limits<float>::max();
        for (const Target& t : candidates) {
            if (!t.object || Skipped(t.object)) continue;
            const float d = FlatDistance(me, t.object->Position());
            if (d < bestD) bestD = d, best = t;
        }
        return best;
    };
    std::vector<Target> pool;
    auto pick = [&]() -> Target {
        Target t = nearest(pool);
        pool.clear();
        return t;
    };

    // Someone waiting to talk.
    for (NPCDialogue* n : parts_.people)
        if (!n->IsDestroyed() && Live(&n->Obj()) && n->Interactable && !n->_IsTalked && !n->IsTalking)
            pool.push_back({Goal::Talk, &n->Obj(), n, -1});
    if (Target t = pick(); t.goal != Goal::None) return t;

    // A dark flat first wants its lamps.
    const std::vector<Interact*> interacts = scene.FindComponents<Interact>();
    if (!hub->CanClean && !hub->FinishCleaning && !AtHome(scene)) {
        for (Interact* it : interacts)
            if ((it->interactType == InteractType::LampOn || it->interactType == InteractType::LampOff) &&
                Live(&it->Obj()) && it->Interactable && it->LampPower && !it->_LightOn && !it->OnAnimation)
                pool.push_back({Goal::Lamp, &it->Obj(), it, -1});
        if (Target t = pick(); t.goal != Goal::None) return t;
    }

    // At home a cabinet is opened before what is inside is reached for.
    if (Target t = OpenAtHome(scene); t.goal != Goal::None) return t;

    // Things lying about to take.
    for (Interact* it : interacts)
        if ((it->interactType == InteractType::ItemPickUp || it->interactType == InteractType::NotePickUp) &&
            Live(&it->Obj()) && it->Interactable && !it->Interacted)
            pool.push_back({Goal::Pick, &it->Obj(), it, -1});
    if (Target t = pick(); t.goal != Goal::None) return t;

    const std::vector<OpenLogic*> doors = scene.FindComponents<OpenLogic>();
    // A locked door is worth one try.
    for (OpenLogic* d : doors)
        if ((d->theType == TheType::Locked || d->theType == TheType::LockedOtherSide) && Live(&d->Obj()) &&
            d->Interactable && !d->_IsTouched)
            pool.push_back({Goal::TryDoor, &d->Obj(), d, -1});
    if (Target t = pick(); t.goal != Goal::None) return t;

    // The cleaning: the nearest thing the bag or the mop has room for, else empty them.
    if (hub->CanClean && !hub->FinishCleaning) {
        bool wantsBin = false, wantsBucket = false;
        for (Trash* tr : scene.FindComponents<Trash>()) {
            if (!Live(&tr->Obj()) || !tr->Interactable || tr->IsFixed || tr->IsPicking || tr->IsFixing ||
                tr->OnAnimation || NearSighting(tr->Obj().Position()))
                continue;
            switch (tr->trashType) {
                case TrashType::PickUp:
                    if (hub->TrashCarry >= hub->Save.TrashMax) wantsBin = true;
                    else pool.push_back({Goal::Clean, &tr->Obj(), tr, 1});
                    break;
                case TrashType::Puddle:
                    if (hub->MopDirty >= hub->Save.MopMax) wantsBucket = true;
                    else pool.push_back({Goal::Clean, &tr->Obj(), tr, 2});
                    break;
                case TrashType::FixUp: pool.push_back({Goal::Clean, &tr->Obj(), tr, 0}); break;
            }
        }
        if (Target t = pick(); t.goal != Goal::None) return t;
        for (Interact* it : interacts) {
            if (it->interactType != InteractType::Clean || !Live(&it->Obj()) || !it->Interactable ||
                NearSighting(it->Obj().Position()))
                continue;
            if (wantsBin && it->TextCode == kBinCode) pool.push_back({Goal::Bin, &it->Obj(), it, 1});
            if (wantsBucket && it->TextCode == kBucketCode) pool.push_back({Goal::Bucket, &it->Obj(), it, 2});
        }
        if (Target t = pick(); t.goal != Goal::None) return t;
    }

    // A code lock whose code is known by now.
    for (CodeDigits* lock : parts_.locks)
        if (!lock->IsDestroyed() && Live(&lock->Obj()) && lock->Interactable && !lock->IsUnlocked() &&
            !KnownCode().empty())
            pool.push_back({Goal::Dial, &lock->Obj(), lock, -1});
    if (Target t = pick(); t.goal != Goal::None) return t;
    // A door whose key is carried.
    auto carried = [&](int code) { return std::find(hub->Save.Inventory.begin(), hub->Save.Inventory.end(), code) != hub->Save.Inventory.end(); };
    for (OpenLogic* d : doors)
        if (d->theType == TheType::LockedNeedKey && IsRoomDoor(*d) && Live(&d->Obj()) && d->Interactable &&
            carried(d->DoorID))
            pool.push_back({Goal::Unlock, &d->Obj(), d, -1});
    if (Target t = pick(); t.goal != Goal::None) return t;

    // The morning at home.
    if (Target t = ChooseAtHome(scene, {}); t.goal != Goal::None) return t;

    // The way out: the exit door, or a door a key has just opened.
    for (OpenLogic* d : doors) {
        const bool exit = d->theType == TheType::NextScene;
        const bool unlocked = d->theType == TheType::IsClose && d->_IsUnlocked && IsRoomDoor(*d);
        if ((exit || unlocked) && Live(&d->Obj()) && d->Interactable && !d->_IsOpen && !d->OnAnimation)
            pool.push_back({Goal::Exit, &d->Obj(), d, -1});
    }
    if (Target t = pick(); t.goal != Goal::None) return t;
    // A job that ends on a place rather than at a door (the office's lobby): there once the work is done.
    if (hub->FinishCleaning)
        for (Trigger* tr : scene.FindComponents<Trigger>())
            if (Live(&tr->Obj()) && !tr->IsIn && tr->Obj().Name().find(kWayOut) != std::string::npos)
                pool.push_back({Goal::Place, &tr->Obj(), tr, -1});
    return pick();
}

// Late in a quiet spell (the men have come back after half a minute or more), the places where
// one turned up are kept off.
bool AutoPlayer::NearSighting(Vec3 at) const {
    constexpr double kQuietTrusted = 18;  // seconds of game time
    constexpr float kKeepOff = 3.5f;      // metres
    if (gameSeconds_ - quietSince_ < kQuietTrusted) return false;
    for (const Vec3& s : sightings_)
        if (FlatDistance(s, at) < kKeepOff) return true;
    return false;
}

bool AutoPlayer::StillWanted(const Target& t) const {
    if (!Live(t.object)) return false;
    switch (t.goal) {
        case Goal::Clean: {
            auto* tr = static_cast<Trash*>(t.component);
            // Late in a quiet spell, where men turn up: left for later.
            return tr->Interactable && !tr->IsFixed && !tr->IsPicking && !tr->IsFixing &&
                   !NearSighting(t.object->Position());
        }
        case Goal::Lamp: return !static_cast<Interact*>(t.component)->_LightOn;
        case Goal::Talk: return static_cast<NPCDialogue*>(t.component)->Interactable;
        case Goal::Pick: return !static_cast<Interact*>(t.component)->Interacted;
        case Goal::TryDoor: return !static_cast<OpenLogic*>(t.component)->_IsTouched;
        case Goal::Exit: return !static_cast<OpenLogic*>(t.component)->_IsOpen;
        case Goal::Dial: {
            auto* lock = static_cast<CodeDigits*>(t.component);
            return lock->Interactable && !lock->IsUnlocked();
        }
        case Goal::Unlock: return static_cast<OpenLogic*>(t.component)->theType == TheType::LockedNeedKey;
        case Goal::Use:
        case Goal::Laptop:
        case Goal::Open:
        case Goal::Place: return StillWantedAtHome(t);
        default: return true;
    }
}

void AutoPlayer::Aim(InputActions& input, FirstPersonController& fps, Vec3 at, bool withPitch) {
    Camera* cam = fps.PlayerCamera();
    const Vec3 eye = cam ? cam->Obj().Position() : fps.Obj().Position();
    const Vec3 d = at - eye;
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float wantPitch = withPitch ? -std::atan2(d.y, std::hypot(d.x, d.z)) * kRad2Deg : 0.0f;
    // Steered by where the input already sends the view, which the view trails under camera smoothing.
    const float yawErr = WrapDegrees(wantYaw - fps.TargetYaw());
    const float pitchErr = wantPitch - fps.TargetPitch();
    const float sens = std::max(0.05f, fps.EffectiveSensitivity());
    // A steady hand: a part of the error each frame, so it cannot overshoot.
    input.SetAxis(InputSource::Script, AxisId::MouseX, 0.35f * yawErr / sens);
    input.SetAxis(InputSource::Script, AxisId::MouseY, fps.invertY ? 0.35f * pitchErr / sens : -0.35f * pitchErr / sens);
}

void AutoPlayer::Walk(InputActions& input, FirstPersonController& fps) {
    const Vec3 me = fps.Obj().Position();
    const double now = Time().RealClock();
    if (now < unstickUntil_) {
        // Backing off sideways from whatever holds the player, then a fresh path from there.
        input.SetAxis(InputSource::Script, AxisId::Vertical, -0.7f);
        input.SetAxis(InputSource::Script, AxisId::Horizontal, stuckCount_ % 2 ? 1.0f : -1.0f);
        if (now + Time().UnscaledDeltaTime() >= unstickUntil_) Repath(fps);
        return;
    }
    while (corner_ + 1 < path_.size() && FlatDistance(me, path_[corner_]) < 0.3f) ++corner_;
    const Vec3 goal = corner_ < path_.size() ? path_[corner_] : approach_;
    Aim(input, fps, {goal.x, fps.Obj().Position().y + 1.6f, goal.z}, true);
    const Vec3 d = goal - me;
    const float yawErr = std::abs(WrapDegrees(std::atan2(d.x, d.z) * kRad2Deg - fps.Yaw()));
    const float pace = corner_ + 1 >= path_.size() && FlatDistance(me, goal) < 0.5f ? 0.4f : 1.0f;
    input.SetAxis(InputSource::Script, AxisId::Vertical, yawErr < 30 ? pace : yawErr < 70 ? 0.3f : 0.0f);

    if (FlatDistance(me, lastProgressPos_) > 0.2f) {
        lastProgressPos_ = me;
        lastProgressAt_ = now;
        return;
    }
    if (now - lastProgressAt_ < 1.5) return;
    // Stuck: a closed door in the way gets opened; anything else is stepped around.
    lastProgressAt_ = now;
    ++stuckCount_;
    Component* focused = fps.Focus().CurrentComponent();
    if (auto* door = dynamic_cast<OpenLogic*>(focused); door && door->theType == TheType::IsClose && door->Interactable) {
        Press(input, Action::MouseLeft);
        ++uses_;
        return;
    }
    if (stuckCount_ >= 5) {
        char at[48];
        std::snprintf(at, sizeof at, " (stuck at %.2f, %.2f)", me.x, me.z);
        Log::Info("Autoplay: cannot reach " + target_.object->Name() + " for now" + at);
        Skip(target_, 15);
        step_ = Step::Choose;
        return;
    }
    unstickUntil_ = now + 0.6;
}

// How squarely the eye sees the thing: 1 face on, toward 0 along an edge, -1 not at all (the eye's
// ray meets something else first).
float AutoPlayer::SeenFace(Vec3 eye, const Object& thing) {
    const Vec3 to = thing.Position() - eye;
    const float length = glm::length(to);
    if (length < 1e-3f) return 1;
    RaycastHit hit;
    if (!Physics::Raycast(Ray{eye, to / length}, length + 0.5f, hit)) return -1;
    const bool itself = hit.object == &thing || (hit.object && hit.object->IsChildOf(thing));
    return itself ? glm::dot(hit.normal, -to / length) : -1;
}

// Where to stand to use the thing: a point on the walkable floor around it from which it can be
// seen (a switch on the far side of a wall is reached from its own room).
Vec3 AutoPlayer::ApproachPoint(Vec3 from) const {
    const Vec3 at = target_.object->Position();
    NavSystem* nav = NavSystem::Current();
    if (!nav || !nav->Mesh().Valid()) return at;
    Vec3 best = at;
    float bestScore = -std::numeric_limits<float>::max();
    for (float ring : {0.75f, 0.45f, 1.0f}) {
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) * 0.5236f;
            const Vec3 p{at.x + ring * std::cos(a), 0.0f, at.z + ring * std::sin(a)};
            Vec3 q;
            if (!nav->Mesh().ClosestPoint(p, q, {0.25f, 2.0f, 0.25f})) continue;
            const float facing = SeenFace({q.x, q.y + 1.55f, q.z}, *target_.object);
            if (facing < 0.3f) continue;
            // Face on matters more than a few steps saved.
            const float score = 2.0f * facing - 0.1f * FlatDistance(from, q);
            if (score > bestScore) bestScore = score, best = q;
        }
        if (bestScore > -std::numeric_limits<float>::max()) break;
    }
    return best;
}

void AutoPlayer::Repath(FirstPersonController& fps) {
    path_.clear();
    corner_ = 0;
    approach_ = ApproachPoint(fps.Obj().Position());
    if (NavSystem* nav = NavSystem::Current(); nav && nav->Mesh().Valid())
        nav->Mesh().FindPath(fps.Obj().Position(), approach_, path_);
    if (path_.empty()) path_.push_back(approach_);
}

void AutoPlayer::LogTarget() const {
    static constexpr const char* kGoals[] = {"",        "switch on", "clean", "empty the bag at", "wash the mop at",
                                             "talk to", "take",      "try",   "leave by",         "dial",
                                             "unlock",  "use",       "read the e-mail on", "open", "walk into"};
    char at[48];
    std::snprintf(at, sizeof at, " from %.2f, %.2f", approach_.x, approach_.z);
    Log::Info(std::string("Autoplay: ") + kGoals[static_cast<int>(target_.goal)] + " " + target_.object->Name() + at);
}

bool AutoPlayer::CanUseFromHere(FirstPersonController& fps) const {
    const Vec3 me = fps.Obj().Position();
    const Vec3 eye = fps.PlayerCamera() ? fps.PlayerCamera()->Obj().Position() : me;
    return FlatDistance(me, target_.object->Position()) <= UseDistance(static_cast<int>(target_.goal)) &&
           SeenFace(eye, *target_.object) > 0.2f;
}

void AutoPlayer::PollInput(InputActions& input) {
    if (done_) return;
    Scene* scene = Scenes().Active();
    if (!scene || Scenes().HasPending()) return;
    if (!started_) {
        // Added after the first scene loaded: that scene is the job site.
        Begin(*scene);
        if (wholeGame_) OnSceneLoaded(*scene);
    }
    ResetAxes(input);
    if (wholeGame_) {
        legs_.back().gameSeconds += Time().DeltaTime();
        if (scene->BuildIndex() == kTitleScene) {
            WorkTheTitle(*scene, input, Time().RealClock());
            return;
        }
    }
    if (parts_.scene != scene) FindParts(*scene);
    Zudevede* hub = parts_.hub;
    Pause* pause = parts_.pause;
    FirstPersonController* fps = parts_.fps;
    if (!hub || !pause || !fps) return;
    gameSeconds_ += Time().DeltaTime();
    const double now = Time().RealClock();
    input.SetHeld(InputSource::Script, Action::Shift, false);
    if (pause->IsDeadMenu) {
        AnswerDeath(input, *pause);
        return;
    }
    deathCounted_ = false;
    if (pause->IsPaused) return;

    // A conversation: click through its lines.
    for (NPCDialogue* n : parts_.people) {
        if (n->IsDestroyed() || !n->IsTalking) continue;
        if (now >= nextPressAt_) {
            Press(input, Action::MouseLeft);
            nextPressAt_ = now + 0.5;
        }
        return;
    }
    if (DialLock(input, now) || ChooseKey(input, now)) return;
    if (WorkTheLaptop(input)) return;
    if (AnswerQuestion(input, now)) return;
    if (!fps->playerCanMove) {
        // An item or a note held up to the eyes is put away after a look; cut scenes are waited out.
        if (step_ == Step::Settle && target_.goal == Goal::Pick && pause->FocusingItem && now - stepStarted_ > 1.5 &&
            now >= nextPressAt_) {
            Press(input, Action::MouseRight);
            nextPressAt_ = now + 1.0;
        }
        return;
    }

    if (Flee(*scene, input, *fps)) return;
    if (step_ != Step::Choose && step_ != Step::Settle && !StillWanted(target_)) step_ = Step::Choose;
    switch (step_) {
        case Step::Choose: {
            const Object* previous = target_.object;
            target_ = Choose(*scene);
            if (target_.goal == Goal::None) return;
            // The same thing again and again means the use does not take; leave it for a while.
            repeats_ = target_.object == previous ? repeats_ + 1 : 0;
            if (repeats_ >= 3) {
                Log::Info("Autoplay: " + target_.object->Name() + " does not respond; later");
                Skip(target_, 15);
                repeats_ = 0;
                return;
            }
            Repath(*fps);
            LogTarget();
            unstickUntil_ = 0;
            step_ = Step::Walk;
            stepStarted_ = lastProgressAt_ = now;
            lastProgressPos_ = fps->Obj().Position();
            stuckCount_ = 0;
            return;
        }
        case Step::Walk:
            if (CanUseFromHere(*fps)) {
                step_ = Step::Aim;
                stepStarted_ = now;
                return;
            }
            if (now - stepStarted_ > 40) {
                Skip(target_, 20);
                step_ = Step::Choose;
                return;
            }
            Walk(input, *fps);
            return;
        case Step::Aim: {
            Aim(input, *fps, target_.object->Position(), true);
            Component* focused = fps->Focus().CurrentComponent();
            const bool inFocus = focused == target_.component;
            if (target_.tool >= 0 && hub->CurrentTool != target_.tool && now >= nextPressAt_) {
                static constexpr Action kTools[] = {Action::Key1, Action::Key2, Action::Key3};
                Press(input, kTools[target_.tool]);
                nextPressAt_ = now + 0.2;
                return;
            }
            if (inFocus && now >= nextPressAt_ &&
                (target_.tool < 0 || hub->CurrentTool == target_.tool)) {
                Press(input, Action::MouseLeft);
                ++uses_;
                nextPressAt_ = now + 0.3;
                step_ = Step::Settle;
                stepStarted_ = now;
                return;
            }
            if (now - stepStarted_ > 3) {
                // Out of sight from here: try again from elsewhere later.
                Skip(target_, 6);
                step_ = Step::Choose;
            }
            return;
        }
        case Step::Settle:
            if (now - stepStarted_ < 0.7) return;
            // A use that changed nothing (a dead lamp, a missed click) is not repeated at once.
            if (StillWanted(target_) && target_.goal != Goal::Clean) Skip(target_, 8);
            step_ = Step::Choose;
            return;
    }
}

}  // namespace ll
