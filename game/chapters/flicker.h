#pragma once
// A failing light: its intensity fades between random levels with a buzzing loop. It can start by
// itself, be switched by the chapter scripts, or watch something (the player unless told) and
// flicker only while that is within range and in plain sight of the light.
#include <cstdint>

#include "engine/core/component.h"

namespace ll {

class AudioSource;
class Light;
class Object;
class Zudevede;

class Flicker : public Component {
public:
    bool autoStart = false;
    bool detectEnemy = false;
    float flickerSpeed = 0.11f;  // seconds of one fade; must be above 0
    float detectionRange = 7;
    Object* watched = nullptr;   // the player when left empty
    Light* targetLight = nullptr;
    float minIntensity = 0.05f;
    float maxIntensity = 1;
    uint32_t occlusionLayer = ~0u;
    bool isFlickering = false;
    AudioSource* audioSource = nullptr;
    ll::Zudevede* Zudevede = nullptr;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void StartFlickering();
    void StopFlickering();

private:
    Routine FlickerRoutine();
    Routine StartAfterEnable();
    bool WatchedInSight(float distance) const;

    bool ready_ = false;           // Start has found the light
    bool startRequested_ = false;  // asked to start before that
    RoutineHandle flicker_;
};

}  // namespace ll
