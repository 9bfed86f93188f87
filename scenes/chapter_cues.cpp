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
    anim.AddTransition("Idle", "Play", {{"Play"}});
    return anim;
}

AudioSource& Sound(Object& o, ClipRef clip, const SoundSpec& spec) {
    auto& src = o.AddComponent<AudioSource>();
    src.clip = std::move(clip);
    src.volume = spec.volume;
    src.loop = spec.loop;
    src.spatialBlend = 1;
    src.maxDistance = spec.range;
    src.outputGroup = MixerGroup::SE;
    return src;
}

Interact& SwitchedLamp(Scene& s, const SwitchedLampSpec& spec) {
    Interact& it = BuildLampSwitch(s, spec.at, spec.lampAt, spec.lit);
    it.Obj().SetName(spec.name);
    if (spec.onZWall) it.Obj().SetRotation(EulerDeg(0, 90, 0));
    if (it.LampsOn)
        if (auto* light = it.LampsOn->Get<Light>()) {
            light->intensity = spec.intensity;
            light->range = spec.range;
            if (spec.color) light->color = *spec.color;
        }
    return it;
}

}  // namespace ll
