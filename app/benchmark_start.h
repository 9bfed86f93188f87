#pragma once
// When a benchmark starts counting frames. A home chapter opens on its chapter title over the dark
// while the player wakes in bed; the flat the player walks in comes after it, so its frames are
// counted from when the player is on their feet and the title is gone. Every other scene is counted
// from its first frame (a job site's fade-in already shows the rooms the player walks in). The
// player still sees the title in play: this only decides which frames a benchmark measures.
namespace ll {

class Scene;

class BenchmarkStart {
public:
    // A title that never goes (a scene that keeps the player still) stops holding the count here.
    static constexpr double kMaxWaitSeconds = 30;

    // Called once after every frame; true from the first frame that counts on.
    bool Counting(const Scene* scene, double realSeconds);
    int FramesWaited() const { return framesWaited_; }
    double SecondsWaited() const { return secondsWaited_; }

    // True while the scene's opening still holds the screen with its chapter title.
    static bool TitleHolds(const Scene& scene);

private:
    bool counting_ = false;
    bool checkedOnce_ = false;
    int framesWaited_ = 0;
    double startedAt_ = 0;
    double secondsWaited_ = 0;
};

}  // namespace ll
