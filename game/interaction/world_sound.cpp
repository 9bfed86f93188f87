/*
 * Gives small objects a voice: FindHub gets the scene's hub, OwnOrEmitterSource needs it only for
 * an object with no source of its own, and PickClip chooses what to play.
 */
#include "game/interaction/world_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {

Zudevede* FindHub(Object& asker) {
    Zudevede* hub = SceneRig::Of(asker.GetScene()).hub;
    if (!hub) Log::Warning(asker.Path() + ": no scene hub tagged \"System\"; playing no sounds");
    return hub;
}

AudioSource* OwnOrEmitterSource(Object& object, Zudevede* hub) {
    if (AudioSource* own = object.Get<AudioSource>()) return own;
    if (!hub || hub->Templates.size() < 2 || !hub->Templates[1]) {
        Log::Warning(object.Path() + ": no sound source and no emitter template; staying silent");
        return nullptr;
    }
    // Each call that gets here adds another copy, because only the object itself is searched for a
    // source; keep the returned one instead of asking again for every sound.
    Object& emitter = object.GetScene().Instantiate(hub->Templates[1], &object);
    emitter.SetLocalPosition({0, 0, 0});
    AudioSource* source = emitter.Get<AudioSource>();
    if (!source) Log::Warning(object.Path() + ": the emitter template has no sound source; staying silent");
    return source;
}

ClipRef PickClip(const std::vector<ClipRef>& clips) {
    if (clips.empty()) return {};
    return clips[Rng().Range(0, static_cast<int>(clips.size()))];
}

}  // namespace ll
