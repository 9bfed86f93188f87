#pragma once
// The references a scene's components share, found once at scene start: the hub and the menu of
// the System rig, the player with its camera, and the HUD parts every usable thing drives. A
// component asks SceneRig::Of(scene) for them instead of searching the scene by tag.
//
// A scene built with the System rig resolves its rig once, at the first ask after the scene has
// started to run, and logs every missing part as an error. A scene built by hand (a test, a
// benchmark) gets what it tagged as the rig does (looked up again at each ask, so stand-ins may
// come later), or hands over its own references with SupplySceneRig.
#include <array>
#include <cstddef>

namespace ll {

class Animator;
class Camera;
class CharacterController;
class FirstPersonController;
class HorizontalLayoutGroup;
class Object;
class Pause;
class PostVolume;
class Scene;
class Text;
class UIGroup;
class Zudevede;

// The button hints under the hint row "B", by tag.
enum class Hint { Read, Close, Yes, No, Rotate, Reset, Use, Count };
inline constexpr size_t kHintCount = static_cast<size_t>(Hint::Count);

struct SceneRig {
    // The object tagged "System" with the hub and the post-processing volume; the menu on "Pause".
    Object* system = nullptr;
    Zudevede* hub = nullptr;
    PostVolume* volume = nullptr;
    Pause* pause = nullptr;
    // The object tagged "Player" (controller and capsule on the real one) and "MainCamera".
    Object* player = nullptr;
    FirstPersonController* controller = nullptr;
    CharacterController* capsule = nullptr;
    Object* mainCamera = nullptr;
    Camera* camera = nullptr;
    // The HUD.
    Animator* crosshair = nullptr;          // "Crosshair"
    UIGroup* hud = nullptr;                 // "UI": takes the pointer during a key selection
    UIGroup* itemLine = nullptr;            // "UI_DialogueItems"
    Text* itemLineText = nullptr;           // "T_DialogueItems"
    UIGroup* noteOverlay = nullptr;         // "UI_Note"
    HorizontalLayoutGroup* hintRow = nullptr;  // "B"
    std::array<Object*, kHintCount> hints{};   // its hints, by Hint
    UIGroup* interactLabel = nullptr;       // "UI_Interact": the verb under the crosshair
    Text* interactText = nullptr;           // "T_Interact"
    UIGroup* keysPanel = nullptr;           // "UI_Keys"

    Object* HintObject(Hint h) const { return hints[static_cast<size_t>(h)]; }

    // The scene's rig (see the top of this file).
    static const SceneRig& Of(Scene& scene);
    // Every part by its tag, as the scene stands now.
    static SceneRig FromTags(const Scene& scene);
};

// Called by the System rig's builder: this scene's rig is resolved once and must be whole.
void ExpectSceneRig(Scene& scene);
// For scenes built by hand: these references are the scene's rig from now on.
void SupplySceneRig(Scene& scene, const SceneRig& rig);

}  // namespace ll
