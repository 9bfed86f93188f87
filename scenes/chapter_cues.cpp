/*
 * Attaches animators, sounds and wall-switched lamps to scene objects and returns the component
 * that drives each, so a chapter script can keep it and set it off later.
 */
#include "scenes/chapter_cues.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "game/interaction/interact.h"
#include "scenes/prefabs/interaction_props.h"

namespace ll {

Animator& PlayOnTrigger(Object& o, std::shared_ptr<AnimationClip> clip) {
    auto& anim = o.AddComponent<Animator>();
    anim.AddState("Idle");
    anim.AddState("Play", std::move(clip));
    anim.AddParameter("Play", AnimatorParamType::Trigger);
    // No transition leads back to Idle, so a second "Play" trigger has nothing to take and the
    // clip does not restart.
    anim.AddTransition("Idle", "Play", {{"Play"}});
    return anim;
}

AudioSource& Sound(Object& o, ClipRef clip, const SoundDesc& desc) {
    auto& src = o.AddComponent<AudioSource>();
    src.clip = std::move(clip);
    src.volume = desc.volume;
    src.loop = desc.loop;
    src.spatialBlend = 1;
    src.maxDistance = desc.range;
    src.outputGroup = MixerGroup::SE;
    return src;
}

Interact& SwitchedLamp(Scene& s, const SwitchedLampDesc& desc) {
    Interact& it = BuildLampSwitch(s, desc.at, desc.lampAt, desc.lit);
    it.Obj().SetName(desc.name);
    if (desc.onZWall) it.Obj().SetRotation(EulerDeg(0, 90, 0));
    // With no LampsOn object, or no Light on it, the strength, range and colour are skipped and
    // the switch is still returned.
    if (it.LampsOn)
        if (auto* light = it.LampsOn->Get<Light>()) {
            light->intensity = desc.intensity;
            light->range = desc.range;
            if (desc.color) light->color = *desc.color;
        }
    return it;
}

}  // namespace ll
