/*
 * Runs clip recipes on worker threads and passes their samples and problems back. A job goes from
 * Bake straight into jobs_, or from BakeOnDemand into parked_ until Wake moves it over; a worker
 * then runs the recipe and fills the clip. mutex_ guards the job lists, running_, stopping_ and
 * problems_, and is not held while a recipe runs. Jobs whose recipe throws a standard exception,
 * or that are left over at shutdown, fill their clips with silence.
 */
#include "engine/audio/clip_baker.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/log.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace ll {

namespace {
// Set only by Shared, so ReportProblems can look for the baker without creating it.
std::atomic<ClipBaker*> shared{nullptr};

// The workers yield to the frame: when every core is busy (a software rasteriser's threads), the
// drawing goes first and a sound still being made plays silence a little longer.
void YieldToTheFrame() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);  // this thread only
#endif
}

std::vector<int16_t> SilenceFor(const AudioClip& clip) {
    return std::vector<int16_t>(clip.Frames() * static_cast<size_t>(clip.Channels()), 0);
}
}  // namespace

ClipBaker::ClipBaker(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) threads_.emplace_back([this] { Work(); });
}

ClipBaker::~ClipBaker() {
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Emptying the queue under the same lock that sets stopping_ makes each worker leave once
        // its current recipe is done.
        left.swap(jobs_);
        for (Job& job : parked_) left.push_back(std::move(job));
        parked_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    for (Job& job : left) job.clip->Fill(SilenceFor(*job.clip));
    ClipBaker* self = this;
    // Clears the pointer only if it is this baker; one made separately leaves the shared one in
    // place.
    shared.compare_exchange_strong(self, nullptr);
}

ClipBaker& ClipBaker::Shared() {
    static ClipBaker baker(2);
    shared.store(&baker);
    return baker;
}

void ClipBaker::ReportProblems() {
    if (ClipBaker* b = shared.load()) b->Report();
}

void ClipBaker::Report() {
    // Spares the per-frame call the lock when nothing has gone wrong.
    if (!hasProblems_.load(std::memory_order_acquire)) return;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(problems_);
        hasProblems_ = false;
    }
    for (const std::string& line : lines) Log::Warning(line);
}

ClipBaker::Recipe16 ClipBaker::To16(Recipe recipe) {
    // The inner recipe runs when the wrapper does, so the conversion to 16 bits happens on the
    // worker as well.
    return [recipe = std::move(recipe)] {
        const std::vector<float> levels = recipe();
        std::vector<int16_t> pcm(levels.size());
        std::transform(levels.begin(), levels.end(), pcm.begin(), AudioClip::ToPcm);
        return pcm;
    };
}

ClipRef ClipBaker::Bake(std::string name, int channels, int sampleRate, size_t frames, Recipe recipe) {
    return Bake(std::move(name), channels, sampleRate, frames, To16(std::move(recipe)));
}

ClipRef ClipBaker::BakeOnDemand(std::string name, int channels, int sampleRate, size_t frames, Recipe recipe) {
    return BakeOnDemand(std::move(name), channels, sampleRate, frames, To16(std::move(recipe)));
}

ClipRef ClipBaker::Bake(std::string name, int channels, int sampleRate, size_t frames, Recipe16 recipe) {
    Report();
    std::shared_ptr<AudioClip> clip = AudioClip::MakePending(std::move(name), channels, sampleRate, frames);
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back({clip, std::move(recipe)});
            wake_.notify_one();
            return clip;
        }
    }
    // Reached only when the baker is stopping: no worker would take the job, so the clip is filled
    // at once.
    clip->Fill(SilenceFor(*clip));
    return clip;
}

ClipRef ClipBaker::BakeOnDemand(std::string name, int channels, int sampleRate, size_t frames, Recipe16 recipe) {
    Report();
    std::shared_ptr<AudioClip> clip = AudioClip::MakePending(std::move(name), channels, sampleRate, frames);
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            // The baker outlives the wish: on its way out it fills every parked clip, and a
            // filled clip never calls this again.
            clip->SetOnWant([this, raw = clip.get()] { Wake(raw); });
            parked_.push_back({clip, std::move(recipe)});
            return clip;
        }
    }
    clip->Fill(SilenceFor(*clip));
    return clip;
}

void ClipBaker::Wake(const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(parked_.begin(), parked_.end(), [clip](const Job& j) { return j.clip.get() == clip; });
    // Not parked any more means it was already queued or taken over by the destructor.
    if (it == parked_.end()) return;
    // A clip wanted now is about to play: it goes ahead of the long beds still queued, behind
    // the clips wanted before it.
    const auto before = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.wanted; });
    it->wanted = true;
    // With wanted A and eager B queued, waking C gives A, C, B. The job is moved out before its
    // parked entry is erased.
    jobs_.insert(before, std::move(*it));
    parked_.erase(it);
    wake_.notify_one();
}

void ClipBaker::Work() {
    YieldToTheFrame();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised under the lock that removed the job, so WaitIdle never finds an empty queue
            // and a zero count while this job is still unfinished.
            ++running_;
        }
        std::vector<int16_t> samples;
        std::string problem;
        try {
            samples = job.recipe();
        } catch (const std::exception& e) {
            problem = "Sound '" + job.clip->Name() + "' could not be made (" + e.what() + "); it stays silent";
            samples = SilenceFor(*job.clip);
        }
        // Comes before running_ drops, so once WaitIdle returns the samples are in.
        const std::string fitted = job.clip->Fill(std::move(samples));
        if (problem.empty()) problem = fitted;
        {
            std::lock_guard lock(mutex_);
            --running_;
            if (!problem.empty()) {
                problems_.push_back(std::move(problem));
                hasProblems_ = true;
            }
        }
        idle_.notify_all();
    }
}

void ClipBaker::WaitIdle() {
    {
        std::unique_lock lock(mutex_);
        // Parked jobs do not count; a clip nobody wants would otherwise block this for ever.
        idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
    }
    Report();
}

int ClipBaker::Pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size()) + running_;
}

}  // namespace ll
