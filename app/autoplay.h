#pragma once
// Plays the current job site as a player would: switches on the dark lamps, walks over the
// navigation mesh to each unfinished cleanable, picks the right tool, looks at it and uses it,
// empties the bag and washes the mop when they are full, talks to whoever can be talked to, picks
// up what lies about, tries the locked doors once, dials a code lock once the notes it has read
// and the numbers on the clue board give the code, opens a door with the key it carries and
// leaves by the exit door. It only moves the
// look axes, the walk axis and presses the named actions; it reads the scene to decide, never writes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace ll {

class CodeDigits;
class Component;
class FirstPersonController;
class NPCDialogue;
class Pause;
class Zudevede;
class Object;

class AutoPlayer : public EngineSystem {
public:
    // The scene the autoplay was started in has been left; started on the title, the whole game
    // has been played: New Game, every chapter, the credits and back to the title.
    bool Done() const { return done_; }
    bool PlaysWholeGame() const { return wholeGame_; }
    // Game time spent in each scene played, in the order played (the title's menus included).
    struct Leg {
        int scene;
        double gameSeconds;
    };
    const std::vector<Leg>& Legs() const { return legs_; }
    double GameSecondsPlayed() const { return gameSeconds_; }
    int Uses() const { return uses_; }
    // The answer at a yes/no question such as the doll's (keep it: no; throw it away: yes).
    void KeepTheDoll(bool keep) { keepDoll_ = keep; }
    // How often the pursuers caught it (each catch is answered with a restart).
    int Catches() const { return catches_; }

    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void PollInput(InputActions& input) override;

private:
    enum class Goal { None, Lamp, Clean, Bin, Bucket, Talk, Pick, TryDoor, Exit, Dial, Unlock, Use, Laptop, Open, Place };
    struct Target {
        Goal goal = Goal::None;
        Object* object = nullptr;
        Component* component = nullptr;
        int tool = -1;  // the tool it wants, -1 any
    };
    enum class Step { Choose, Walk, Aim, Settle };

    Target Choose(Scene& scene) const;
    // At home: the bath, breakfast, a toilet, the laptop, the doors the day opens and the places
    // the story waits for (autoplay_home.cpp).
    Target ChooseAtHome(Scene& scene, const std::vector<Target>& done) const;
    bool StillWantedAtHome(const Target& t) const;
    Target OpenAtHome(Scene& scene) const;
    // The player's flat, where the lamps are the player's own business.
    static bool AtHome(Scene& scene);
    // While the laptop is open: read the offer, accept it, close. True while it is busy there.
    bool WorkTheLaptop(InputActions& input);
    // A yes/no question is open: answers it. True while it is busy there.
    bool AnswerQuestion(InputActions& input, double now);
    bool StillWanted(const Target& t) const;
    void Walk(InputActions& input, FirstPersonController& fps);
    void Repath(FirstPersonController& fps);
    bool CanUseFromHere(FirstPersonController& fps) const;
    void LogTarget() const;
    Vec3 ApproachPoint(Vec3 from) const;
    static float SeenFace(Vec3 eye, const Object& thing);
    void Aim(InputActions& input, FirstPersonController& fps, Vec3 at, bool withPitch);
    void FindParts(Scene& scene);
    void Press(InputActions& input, Action a);
    void Skip(const Target& t, double forSeconds);
    bool Skipped(const Object* o) const;
    void ResetAxes(InputActions& input);
    // In front of a code lock: turns its wheels by their buttons toward the code, a click at a time.
    bool DialLock(InputActions& input, double now);
    // A door's keys panel is open: picks the key it wants, or backs out.
    bool ChooseKey(InputActions& input, double now);
    // The code the clue notes in the inventory and the clue board give; empty while unknown.
    std::string KnownCode() const;
    void Tap(InputActions& input, const Object& button);

    // Under pursuit (autoplay_hunt.cpp).
    struct Hunter {
        Vec3 at;
        float speed;
    };
    std::vector<Hunter> Hunters(Scene& scene) const;
    static float RouteMargin(const std::vector<Vec3>& route, Vec3 from, const std::vector<Hunter>& hunters,
                             float mySpeed);
    void PlanEscape(FirstPersonController& fps, Vec3 goal, const std::vector<Hunter>& hunters);
    bool Flee(Scene& scene, InputActions& input, FirstPersonController& fps);
    bool KeepAway(InputActions& input, FirstPersonController& fps, const std::vector<Hunter>& hunters);
    void AnswerDeath(InputActions& input, Pause& pause);

    // Looked up once a scene.
    struct Parts {
        Scene* scene = nullptr;
        Zudevede* hub = nullptr;
        Pause* pause = nullptr;
        FirstPersonController* fps = nullptr;
        std::vector<NPCDialogue*> people;
        std::vector<CodeDigits*> locks;
    };
    Parts parts_;

    // On the title: New Game the first time, Continue after the story came back to it.
    void WorkTheTitle(Scene& scene, InputActions& input, double now);
    void Begin(Scene& scene);

    bool started_ = false;
    bool done_ = false;
    bool wholeGame_ = false;
    std::vector<Leg> legs_;
    int titleVisits_ = 0;
    double titleSince_ = 0;
    int titleStep_ = 0;
    int sceneIndex_ = -1;
    double gameSeconds_ = 0;
    int uses_ = 0;
    double laptopPressAt_ = 0;
    bool keepDoll_ = true;

    Step step_ = Step::Choose;
    Target target_;
    std::vector<Vec3> path_;
    Vec3 approach_{0, 0, 0};  // where the walk ends
    size_t corner_ = 0;
    double stepStarted_ = 0;
    double lastProgressAt_ = 0;
    Vec3 lastProgressPos_{0, 0, 0};
    double nextPressAt_ = 0;
    int stuckCount_ = 0;
    double unstickUntil_ = 0;
    int repeats_ = 0;  // the same target chosen again in a row
    bool hunted_ = false;
    // Where men turned up, and since when (game time) it has been quiet: late in a quiet spell
    // the autoplayer keeps off those places, since that is where the next one appears.
    std::vector<Vec3> sightings_;
    double quietSince_ = 0;
    int sightingsScene_ = -1;
    bool NearSighting(Vec3 at) const;
    double nextPlanAt_ = 0;
    int catches_ = 0;
    bool deathCounted_ = false;
    struct SkipEntry {
        const Object* object;
        double until;
        int failures;
    };
    std::vector<SkipEntry> skipped_;
};

}  // namespace ll
