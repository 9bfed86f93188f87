#pragma once
// Makes long clips (music, room beds) on worker threads, so building a scene never waits for
// them. Bake() hands back a pending clip of the promised shape at once; a worker runs the recipe
// and fills it. Sources may play it straight away: the sound starts when the samples arrive
// (the silent backend never needs them, so runs without sound play the same as before).
//
// Jobs run in the order they were asked for, except that a clip made on demand goes, once it is
// wanted, ahead of every job that was not (it is about to play); a recipe must only use its own state (its own
// seeded noise, no game random numbers, no scene), since it runs off the main thread. The
// workers belong to the audio layer only: game code never waits on them.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ll {

class ClipBaker {
public:
    using Recipe = std::function<std::vector<float>()>;
    // A recipe that writes 16-bit PCM itself (the long loops): its samples become the clip's.
    using Recipe16 = std::function<std::vector<int16_t>()>;

    explicit ClipBaker(int workers = 2);
    // Unstarted jobs are filled with silence (anyone waiting on them is let go); a running recipe
    // is finished first.
    ~ClipBaker();
    ClipBaker(const ClipBaker&) = delete;
    ClipBaker& operator=(const ClipBaker&) = delete;

    // The process's baker (two workers).
    static ClipBaker& Shared();

    // A clip of the given shape whose samples the recipe makes (interleaved, frames × channels;
    // other counts are cut or padded, with a log line). A recipe that throws gives silence.
    ClipRef Bake(std::string name, int channels, int sampleRate, size_t frames, Recipe recipe);
    // The same, but the recipe waits until the clip is wanted (AudioClip::Want: it starts
    // playing, or its samples are read); then it joins the queue like any other job.
    ClipRef BakeOnDemand(std::string name, int channels, int sampleRate, size_t frames, Recipe recipe);
    ClipRef Bake(std::string name, int channels, int sampleRate, size_t frames, Recipe16 recipe);
    ClipRef BakeOnDemand(std::string name, int channels, int sampleRate, size_t frames, Recipe16 recipe);
    // Waits (real time) until every job asked for so far is done: tests and tools only.
    void WaitIdle();
    // Jobs asked for and not yet done.
    int Pending() const;
    // Workers never write the log: what went wrong in a recipe (it threw, or made the wrong
    // length) waits here until the main thread passes by (each Bake, WaitIdle, and the audio
    // system once a frame through ReportProblems). Does nothing when no shared baker exists.
    static void ReportProblems();

private:
    struct Job {
        std::shared_ptr<AudioClip> clip;
        Recipe16 recipe;
        bool wanted = false;  // made on demand and asked for: runs before the eager jobs
    };
    static Recipe16 To16(Recipe recipe);
    void Work();
    void Report();
    void Wake(const AudioClip* clip);

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Job> parked_;  // made on demand, not wanted yet
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::string> problems_;
    std::atomic<bool> hasProblems_{false};
    std::vector<std::thread> threads_;
};

}  // namespace ll
