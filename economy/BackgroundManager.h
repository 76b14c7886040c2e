// Dresses the scene in the current background skin (3D backdrop and UI picture) and counts progress
// towards the next one: each UpdateBackgroundStatus is one step, and reaching levelsToUnlockBackground
// unlocks the next skin (wrapping after the last), worn from the next time the manager starts. The
// optional progress view shows the next skin's icon filling up with "% completed".
#pragma once

#include <cstdint>
#include <string>

#include "economy/BackgroundsList.h"
#include "kit/SceneSingleton.h"
#include "platform/core/Routine.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BackgroundManager : public Vek::SceneSingleton<BackgroundManager> {
  public:
    // Store keys of the current skin and of the steps counted towards the next.
    static inline const std::string CURRENT_BACKGROUND = "CURRENT_BACKGROUND";
    static inline const std::string UNLOCK_STATUS = "UNLOCK_STATUS";

    // The skins, in unlock order.
    Ref<BackgroundsList> bgList;
    // Steps needed to unlock the next skin; at least 1.
    int32_t levelsToUnlockBackground = 1;
    // The scene has the progress view.
    bool hasUnlockUI = false;
    // The 3D backdrop.
    Ref<MeshRenderer> background;
    // The UI background picture.
    Ref<Image> backgroundUI;
    // The next skin's icon: base layer, fill (the progress) and the copy for the unlock animation.
    Ref<Image> image;
    Ref<Image> imageFill;
    Ref<Image> imagePop;
    // The percentage text.
    Ref<Text> percentageBox;
    // Gets the bool "Unlocked" when a skin unlocks (optional).
    Ref<Animator> themeUnlockAnim;
    // Show the next skin's price.
    bool hasPrice = false;
    Ref<Text> priceText;

    // Index of the current skin.
    int32_t bgIndex = 0;
    // Steps counted towards the next skin.
    int32_t unlockStatus = 0;

    // The skin after the current one (the first after the last); null without skins.
    Background* NextBackground() const;

    // Loads the skin and progress, builds the view and dresses the scene.
    void Start() override;
    // One progress step; with the view it waits `pause` seconds and animates.
    void UpdateBackgroundStatus(float pause);
    // Completes the progress at once; the caller pays.
    void BuyNextBackground();
    // Shows the next skin's icon, its fill, the percentage and the price.
    void SetupUI();
    // Puts the current skin on the backdrop and the UI picture.
    void SetupBackground();
    // One step without the view.
    void UpdateUnlockStatus();
    // Moves to the next skin and starts its count over.
    void UnlockSkin();
    // One step with the view: pause, count, fill over 1 second, then the unlock when the goal is reached.
    Routine FillImageRoutine(float pause);
    // Keeps the percentage text on the fill for `duration` seconds.
    Routine IncreasePercentageComplete(float duration);

    void Fields(FieldVisitor& v) override;

  private:
    int32_t SkinCount() const;
    void ShowPercentage();
};
