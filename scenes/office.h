#pragma once
// The office of chapter 13 at night: the lift lobby by the way in, an open-plan floor of desks
// and cubicles, and along its north side the meeting room, the project manager's and the chief
// analyst's offices and the storage room; the washroom off the west side. Every room's door has
// its label. Only the emergency lights and the moon through the windows are on.
#include <array>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

struct Office {
    Object* root = nullptr;
    Vec3 playerStart{-4.2f, 0.05f, -5.0f};   // just inside the way out, facing the floor
    float playerYaw = 90;
    Vec3 cleaningStart{1.5f, 0.05f, -2.2f};  // the middle of the open plan, where the work begins
    // Doors (floor point in the doorway's middle) and where things go.
    Vec3 wayOut{-5.0f, 0, -5.0f};            // between the lobby and the floor
    Vec3 storageDoor{7.0f, 0, 3.0f};
    Vec3 analystShelf{4.4f, 1.2f, 6.65f};    // the key lies here
    Vec3 storageInside{7.0f, 0, 5.6f};       // where the figure stands behind the door
    Vec3 returnSpawn{-6.6f, 0, 0.0f};        // the washroom, where he comes back from
    // The monitors that light up, on three desks of the open plan.
    std::array<Vec3, 3> screens{};
    std::array<float, 3> screenYaw{};
};

// Walls, floors, desks, cubicles, the rooms' furniture and the dim lights; the usable things are
// the chapter's.
Office BuildOfficeRooms(Scene& scene);

// Chapter 13: the office job.
void BuildChapter13(Scene& scene);

}  // namespace ll
