#pragma once
// Flies over a mess: each child wanders on its own looping path around the swarm's centre, fast and
// a little erratic, as flies circle something rotten.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class FlySwarm : public Component {
public:
    float radius = 0.35f;
    float height = 0.25f;
    void Start() override;
    void Update() override;

private:
    struct Fly {
        Object* body = nullptr;
        Vec3 phase{0, 0, 0};
        Vec3 speed{1, 1, 1};
    };
    std::vector<Fly> flies_;
    float t_ = 0;
};

// A swarm of `count` flies at `centre` with their buzz.
Object& BuildFlySwarm(Scene& scene, const std::string& name, Vec3 centre, int count, Object* parent = nullptr);

}  // namespace ll
