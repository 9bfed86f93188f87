#pragma once
// The laptop on the desk at home: the player's link to work and money. Using it moves the camera
// to the screen, where the e-mails are read, the day's job is accepted and money buys a bigger bag,
// a bigger mop and furniture for the flat. Closed, its screen is drawn over the laptop in the
// world; open, the same screen lies over the whole view and takes mouse and touch.
#include <vector>

#include "game/interaction/interactable.h"

namespace ll {

class AudioSource;
class Button;
class Canvas;
class EmailText;
class Text;

// Indices into Laptop::LaptopButton.
enum class LaptopButtonId : int { Bag = 0, Mop = 1, Living = 2, Kitchen = 3, Bathroom = 4, Bedroom = 5, Count };

// The upgrade table: what a step adds to the value and to the price, and where it stops.
struct UpgradeRule {
    int valueStep;
    int priceStep;
    int limit;
};
inline constexpr UpgradeRule kBagRule{3, 50, 15};
inline constexpr UpgradeRule kMopRule{2, 55, 10};
inline constexpr UpgradeRule kLivingRule{1, 40, 3};
inline constexpr UpgradeRule kRoomRule{1, 50, 3};  // kitchen, bathroom, bedroom

class Laptop : public InteractableBase {
public:
    Object* AcceptButton = nullptr;
    std::vector<Text*> LaptopText;  // label i shows the hub's LaptopText(i); empty entries are skipped
    Text* FurnText = nullptr;
    std::vector<Button*> LaptopButton;  // by LaptopButtonId
    std::vector<Object*> Room;          // 0-2 living room levels 1-3, 3-5 kitchen, 6-8 bathroom, 9-11 bedroom
    EmailText* CurrentEmail = nullptr;
    int CurrentJob = 0;
    bool Closeable = false;

    // The screen: its canvas, its group (shown over the laptop or over the view) and the panel
    // that is fitted to the laptop's screen while closed.
    Canvas* ScreenCanvas = nullptr;
    UIGroup* ScreenGroup = nullptr;
    Object* ScreenPanel = nullptr;
    Object* ScreenSurface = nullptr;  // the lit screen in the world the panel is fitted over
    AudioSource* NotifySource = nullptr;
    Object* CloseButton = nullptr;

    void TranslateText();
    void UpdateFurniture();
    void TurnOnAcceptButton();
    void TurnOffAcceptButton();
    void AcceptJob();
    void UpgradeTools(int tools);
    void UpgradeFurnitures(int furniture);
    void PlayNotif();
    Routine ReadEmail();
    Routine Close();

    // Whether the screen lies over the whole view (open) or over the laptop (closed).
    bool ScreenOpen() const { return screenOpen_; }

protected:
    int VerbCode() const override { return 10; }
    void StartUse() override { StartRoutine(ReadEmail()); }
    void StartKind() override;
    void UpdateKind() override;
    void LateUpdate() override;

private:
    void SetScreenOpen(bool open);
    void FitScreenToLaptop();
    bool screenOpen_ = false;
};

}  // namespace ll
