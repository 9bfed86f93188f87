/*
 * Plays voices through OpenAL sources, either on the default device or on a loopback device whose
 * mix is pulled by Render. Start chooses between three paths: a clip that is not ready waits, a
 * short one plays from a shared static buffer, and a long one is fed to the source in half-second
 * chunks. EndFrame drives the first and last of these, starting clips that have become ready and
 * refilling queues, so it has to be called regularly. A voice's number indexes both sources_ and
 * voices_. Finished streams are stopped by EndFrame, while static voices are judged by their
 * OpenAL state.
 */
#include "engine/audio/openal/openal_backend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/log.h"

namespace ll {

namespace {
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// OpenAL is right-handed with -Z ahead; the game looks along +Z. Flipping z maps one onto the other.
void ToAL(Vec3 v, ALfloat out[3]) {
    // A point 5 units ahead in the game, (0, 0, 5), comes out as (0, 0, -5), which is ahead for
    // OpenAL.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDevice(int voices) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("OpenAL: no default sound device");
        return nullptr;
    }
    // Init takes the device over and closes it if no context can be made, so the failure path
    // needs no close of its own.
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    if (!b->Init(device, {ALC_HRTF_SOFT, ALC_FALSE}, voices)) return nullptr;
    const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    Log::Info(std::string("OpenAL: playing through ") + (name ? name : "the default device"));
    return b;
}

std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(int sampleRate, int voices) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("OpenAL: loopback rendering is not available");
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        Log::Warning("OpenAL: the loopback device did not open");
        return nullptr;
    }
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    // Render does nothing unless this is set.
    b->loopback_ = true;
    // Plain gains: no head model and no limiter, so levels can be measured exactly.
    if (!b->Init(device,
                 {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                  sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE},
                 voices))
        return nullptr;
    return b;
}

// Takes ownership of the device. If the context fails, the device is closed here; if the context
// works but not one source can be made, it also returns false, and the destructor then releases
// both.
bool OpenALBackend::Init(void* device, std::vector<int> attributes, int voices) {
    device_ = device;
    voices = std::max(1, voices);
    // Ask for the sources the game uses, not the library's default of hundreds: any voice may
    // play a mono effect or a stereo bed, so both counts cover all of them. Libraries that size
    // their mixing state by these keep only what is asked for (the Debian 12 one prepares 256
    // voices whatever is asked). No effect sends: the game's rooms are in its sounds, and each
    // send costs every prepared voice its own mixing state (about 0.7 MB for the default two).
    attributes.insert(attributes.end(),
                      {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, voices, ALC_MAX_AUXILIARY_SENDS, 0, 0});
    // The lone 0 that ends the list above is the terminator OpenAL reads up to, so callers pass
    // their attribute pairs without one.
    ALCcontext* context = alcCreateContext(Dev(device), attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("OpenAL: could not create a mixing context");
        if (context) alcDestroyContext(context);
        alcCloseDevice(Dev(device));
        device_ = nullptr;
        return false;
    }
    context_ = context;
    ALCint rate = 0;
    alcGetIntegerv(Dev(device), ALC_FREQUENCY, 1, &rate);
    sampleRate_ = rate;
    spatializeExt_ = alIsExtensionPresent("AL_SOFT_source_spatialize");
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    sources_.resize(static_cast<size_t>(voices));
    alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        // Some devices allow fewer sources: take what we get one by one.
        sources_.clear();
        for (int i = 0; i < voices; ++i) {
            ALuint s = 0;
            alGenSources(1, &s);
            // The first refusal marks the device's limit; the sources made before it are kept.
            if (alGetError() != AL_NO_ERROR) break;
            sources_.push_back(s);
        }
    }
    if (static_cast<int>(sources_.size()) < voices)
        Log::Warning("OpenAL: asked for " + std::to_string(voices) + " voices, the device gave " +
                     std::to_string(sources_.size()));
    // Sized to the sources really made, not to the number asked for, so that both vectors share
    // one index: 64 asked and 20 given leaves 20 voices.
    voices_.resize(sources_.size());
    // AL_MAX_GAIN starts at 1 and would cap a voice there; raising it lets a gain above 1 from
    // SetParams through.
    for (ALuint s : sources_) alSourcef(s, AL_MAX_GAIN, 10.0f);
    return !sources_.empty();
}

// Order matters: the context must be current for the deletes to work, and sources go before
// buffers because OpenAL refuses to delete a buffer still attached to a source. The context is
// released before it is destroyed, and the device closes last.
OpenALBackend::~OpenALBackend() {
    if (!context_) return;
    alcMakeContextCurrent(Ctx(context_));
    for (ALuint s : sources_) alSourceStop(s);
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (Voice& v : voices_)
        if (v.chunks[0]) alDeleteBuffers(kStreamBuffers, v.chunks);
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

// Uploads a clip the first time it is needed and finds it by id afterwards, so voices playing the
// same clip share one buffer. A failed upload returns 0 and is not remembered, so the next start
// tries again.
unsigned OpenALBackend::BufferFor(const ClipRef& clip) {
    auto it = buffers_.find(clip->Id());
    if (it != buffers_.end()) return it->second.id;
    const std::span<const int16_t> pcm = clip->Pcm16();  // already the device's format: no copy
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("OpenAL: clip '" + clip->Name() + "' could not be uploaded");
        if (id) alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip->Id()] = {id, clip};
    return id;
}

void OpenALBackend::Start(int voice, const ClipRef& clip, float offsetSeconds, bool loop) {
    if (!Valid(voice) || !clip) return;
    const ALuint s = sources_[voice];
    // The stop has to come first, as OpenAL does not let the buffer of a playing source be
    // changed. Detaching with 0 also empties the queue of an earlier stream, which frees its
    // chunks for StartStream to fill again.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    Voice& v = voices_[voice];
    v.streaming = false;
    v.queued = 0;
    v.waiting = false;
    if (!clip->Ready()) {
        v.clip = clip;
        v.loop = loop;
        v.waiting = true;
        v.waitPaused = false;
        v.waitOffset = std::max(0.0f, offsetSeconds);
        v.waited = 0;
        return;
    }
    StartNow(voice, clip, offsetSeconds, loop);
}

// Starts a clip that has become ready. With a 4 s loop asked for at 1 s and kept waiting for 5 s,
// the start is at fmod(1 + 5, 4) = 2 s; a one-shot would start at 1 s.
void OpenALBackend::StartWaiting(int voice) {
    Voice& v = voices_[voice];
    v.waiting = false;
    // Holds its own reference, because a stream that fails to start calls Stop, which resets
    // v.clip while the clip is still in use as an argument.
    const ClipRef clip = v.clip;
    const float length = std::max(clip->Length(), 1e-3f);
    // A loop carries on where it would be by now; a one-shot that was kept waiting plays whole.
    const float offset = v.loop ? std::fmod(v.waitOffset + static_cast<float>(v.waited), length) : v.waitOffset;
    const bool paused = v.waitPaused;
    StartNow(voice, clip, offset, v.loop);
    // SetPaused resumes only a source in the AL_PAUSED state, so a voice paused while waiting is
    // started and then paused at once.
    if (paused) alSourcePause(sources_[voice]);
}

// Expects a ready clip and a source with no buffer attached, as Start leaves it. Clips longer than
// streamThreshold_ are streamed; for the rest the source loops its single buffer by itself.
void OpenALBackend::StartNow(int voice, const ClipRef& clip, float offsetSeconds, bool loop) {
    const ALuint s = sources_[voice];
    if (clip->Length() > streamThreshold_) {
        StartStream(voice, clip, offsetSeconds, loop);
        return;
    }
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (offsetSeconds > 0) alSourcef(s, AL_SEC_OFFSET, std::fmod(offsetSeconds, clip->Length()));
    // Clears any older error, so the check below reports on the play call alone.
    alGetError();
    alSourcePlay(s);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("OpenAL: voice " + std::to_string(voice) + " could not start '" + clip->Name() + "'");
        alSourcei(s, AL_BUFFER, 0);
        return;
    }
    voices_[voice].clip = clip;
}

void OpenALBackend::Stop(int voice) {
    if (!Valid(voice)) return;
    alSourceStop(sources_[voice]);
    // Must follow the stop and precede the reset of the clip: the voice's reference keeps
    // ForgetUnusedClips from deleting a static buffer that is still attached.
    alSourcei(sources_[voice], AL_BUFFER, 0);  // also takes back every queued chunk
    voices_[voice].clip.reset();
    voices_[voice].streaming = false;
    voices_[voice].waiting = false;
    voices_[voice].queued = 0;
}

// Copies the next chunk of the clip into the buffer and queues it; false when nothing is left.
bool OpenALBackend::QueueChunk(Voice& v, unsigned source, unsigned buffer, int slot) {
    const AudioClip& clip = *v.clip;
    const size_t total = clip.Frames(), channels = static_cast<size_t>(clip.Channels());
    // Half a second, 22050 frames at 44100 Hz. StartStream sizes scratch_ by the same sum, so the
    // two have to change together.
    const size_t want = static_cast<size_t>(clip.SampleRate() / 2);
    size_t frames = 0;
    // A loop wraps inside the chunk, so its seam never depends on a refill. With 30000 frames in
    // all and nextFrame at 20000, a chunk of 22050 takes 10000 from the end and 12050 from the
    // start. A one-shot just gets a shorter last chunk.
    while (frames < want) {
        if (v.nextFrame >= total) {
            if (!v.loop) break;
            v.nextFrame = 0;
        }
        const size_t n = std::min(want - frames, total - v.nextFrame);
        const int16_t* src = clip.Pcm16().data() + v.nextFrame * channels;
        std::copy(src, src + n * channels, scratch_.begin() + static_cast<std::ptrdiff_t>(frames * channels));
        frames += n;
        v.nextFrame += n;
    }
    // Reached when a one-shot has been read to its end. drained tells EndFrame to stop refilling
    // and to end the voice once the queue is empty.
    if (frames == 0) {
        v.drained = true;
        return false;
    }
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                 static_cast<ALsizei>(frames * channels * sizeof(int16_t)), clip.SampleRate());
    ALuint b = buffer;
    alSourceQueueBuffers(source, 1, &b);
    // Remembered per slot because a last chunk can be short; EndFrame adds it to playedFrames when
    // the chunk comes back.
    v.chunkFrames[slot] = frames;
    ++v.queued;
    return true;
}

void OpenALBackend::StartStream(int voice, const ClipRef& clip, float offsetSeconds, bool loop) {
    Voice& v = voices_[voice];
    const ALuint s = sources_[voice];
    // Made on the voice's first stream and reused for later ones; the destructor deletes them.
    if (!v.chunks[0]) alGenBuffers(kStreamBuffers, v.chunks);
    const size_t chunkSamples = static_cast<size_t>(clip->SampleRate() / 2) * static_cast<size_t>(clip->Channels());
    if (scratch_.size() < chunkSamples) scratch_.resize(chunkSamples);
    v.clip = clip;
    v.streaming = true;
    v.loop = loop;
    v.drained = false;
    v.queued = 0;
    // An offset past the end wraps: 65 s into a 60 s clip at 44100 Hz gives 5 s, frame 220500.
    v.nextFrame = static_cast<size_t>(std::fmod(std::max(0.0f, offsetSeconds), clip->Length()) *
                                      static_cast<float>(clip->SampleRate()));
    // The clip frame at which the oldest queued chunk begins, from which Offset works out the
    // position.
    v.playedFrames = v.nextFrame;
    // A looping source would repeat its queue and not hand chunks back as processed, so QueueChunk
    // does the looping instead.
    alSourcei(s, AL_LOOPING, AL_FALSE);
    for (int i = 0; i < kStreamBuffers; ++i)
        if (!QueueChunk(v, s, v.chunks[i], i)) break;
    alGetError();
    alSourcePlay(s);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("OpenAL: voice " + std::to_string(voice) + " could not start '" + clip->Name() + "'");
        Stop(voice);
    }
}

// The only place that refills a stream's queue after its start, so the time between calls must
// stay below what is queued or the sound breaks off for a while.
void OpenALBackend::EndFrame(float realDelta) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.waiting && v.clip) {
            if (v.clip->Ready())
                StartWaiting(static_cast<int>(i));
            else if (!v.waitPaused)
                v.waited += std::max(0.0f, realDelta);
            continue;
        }
        if (!v.streaming || !v.clip) continue;
        const ALuint s = sources_[i];
        ALint processed = 0, state = 0;
        alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
        // Chunks come back oldest first. Each is matched to its slot to learn how many frames it
        // held, then refilled and put at the back of the queue.
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(s, 1, &b);
            --v.queued;
            int slot = 0;
            while (slot < kStreamBuffers && v.chunks[slot] != b) ++slot;
            if (slot == kStreamBuffers) continue;
            v.playedFrames += v.chunkFrames[slot];
            if (!v.drained) QueueChunk(v, s, b, slot);
        }
        // Read after the refill, so a source that ran dry is seen as stopped with fresh chunks
        // queued and can be restarted. It counts as finished only when stopped, empty and drained
        // together.
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // A long frame can run the queue dry; start again where the data is.
        if (state == AL_STOPPED && v.queued > 0) alSourcePlay(s);
        if (state == AL_STOPPED && v.queued == 0 && v.drained) Stop(static_cast<int>(i));
    }
}

// The state checks matter because alSourcePlay on a playing or stopped source starts it from the
// beginning. A waiting voice has nothing playing yet, so the wish is stored for StartWaiting.
void OpenALBackend::SetPaused(int voice, bool paused) {
    if (!Valid(voice) || !voices_[voice].clip) return;
    if (voices_[voice].waiting) {
        voices_[voice].waitPaused = paused;
        return;
    }
    ALint state = 0;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(sources_[voice]);
    if (!paused && state == AL_PAUSED) alSourcePlay(sources_[voice]);
}

void OpenALBackend::SetLoop(int voice, bool loop) {
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    v.loop = loop;
    // For a stream, v.loop takes effect when the next chunk is read; chunks already queued play as
    // they are. A static voice changes at the source straight away.
    if (v.streaming) {
        if (loop && v.drained) {  // more to come after all: fill the queue again
            v.drained = false;
            v.nextFrame = 0;
        }
    } else {
        alSourcei(sources_[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenALBackend::SetParams(int voice, const VoiceParams& p) {
    if (!Valid(voice)) return;
    const ALuint s = sources_[voice];
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    // A sound that is not spatial is placed at the listener itself, relative and at the origin, so
    // distance and direction do not touch it.
    alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    // By default OpenAL does not place stereo buffers in space; with the extension a spatial
    // stereo clip is placed too.
    if (spatializeExt_) alSourcei(s, AL_SOURCE_SPATIALIZE_SOFT, p.spatial ? AL_TRUE : AL_FALSE);
    ALfloat pos[3] = {0, 0, 0};
    if (p.spatial) ToAL(p.position, pos);
    alSourcefv(s, AL_POSITION, pos);
    // With the clamped inverse model set in Init, a minDistance of 2, a rolloff of 1 and a source
    // 6 away give 2 / (2 + 1 * (6 - 2)), a third of the gain. Beyond maxDistance it falls no
    // further.
    alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
    alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
    alSourcef(s, AL_ROLLOFF_FACTOR, p.rolloff);
}

// A waiting voice counts as active before it makes any sound. A static one-shot that has ended
// reads as inactive even though the voice still holds its clip.
bool OpenALBackend::IsActive(int voice) const {
    if (!Valid(voice) || !voices_[voice].clip) return false;
    if (voices_[voice].streaming || voices_[voice].waiting) return true;  // EndFrame stops it once its last chunk has played
    ALint state = 0;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenALBackend::Offset(int voice) const {
    if (!IsActive(voice)) return 0;
    const Voice& v = voices_[voice];
    if (v.waiting) return v.loop ? std::fmod(v.waitOffset + static_cast<float>(v.waited), v.clip->Length()) : v.waitOffset;
    if (v.streaming) {
        ALint inChunk = 0;
        alGetSourcei(sources_[voice], AL_SAMPLE_OFFSET, &inChunk);
        // playedFrames keeps growing over the laps of a loop, so the sum is wrapped: frame 2700000
        // of a 2646000-frame clip is 54000, about 1.22 s at 44100 Hz.
        const size_t frame = (v.playedFrames + static_cast<size_t>(std::max(0, inChunk))) % v.clip->Frames();
        return static_cast<float>(frame) / static_cast<float>(v.clip->SampleRate());
    }
    ALfloat seconds = 0;
    alGetSourcef(sources_[voice], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALBackend::SetListener(const ListenerParams& l) {
    ALfloat pos[3], orientation[6];
    ToAL(l.position, pos);
    // OpenAL takes the orientation as six floats, forward first and then up.
    ToAL(l.forward, orientation);
    ToAL(l.up, orientation + 3);
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
}

// Frees buffers whose clip no longer exists. A voice holds its clip for as long as the buffer is
// attached, so an expired clip means no source is using it.
void OpenALBackend::ForgetUnusedClips() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// A loopback device mixes only when asked, so playback moves on by exactly the frames rendered
// here. The output is interleaved stereo floats: 480 frames need room for 960 values.
void OpenALBackend::Render(float* out, int frames) {
    if (!loopback_ || frames <= 0) return;
    alcRenderSamplesSOFT(Dev(device_), out, frames);
}

}  // namespace ll
