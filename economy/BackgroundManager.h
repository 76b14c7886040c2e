// Dresses the scene in the current background skin (3D backdrop and UI picture) and counts progress
// towards the next one: each UpdateBackgroundStatus is one step, and reaching levelsToUnlockBackground
// unlocks the first skin not yet owned that progress unlocks, worn from the next time the manager starts.
// Skins that progress does not unlock are bought; an owned skin is never unlocked or sold again. The
// optional progress view shows the next skin's icon filling up with "% completed".
#pragma once

#include <cstdint>
#include <string>

#include "economy/BackgroundsList.h"
#include "economy/Wardrobe.h"
#include "kit/SceneSingleton.h"
#include "platform/core/Routine.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BackgroundManager : public Vek::SceneSingleton<BackgroundManager>, public Wardrobe {
  public:
    // Store keys of the current skin, of the steps counted towards the next, and of the owned skins' names.
    static inline const std::string CURRENT_BACKGROUND = "CURRENT_BACKGROUND";
    static inline const std::string UNLOCK_STATUS = "UNLOCK_STATUS";
    static inline const std::string OWNED_BACKGROUNDS = "OWNED_BACKGROUNDS";
    // Shown by the progress view once progress has nothing left to unlock.
    static inline const std::string ALL_EARNED = "All skins earned";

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

    // The skin progress unlocks next: the first in list order that progress unlocks and is not owned;
    // null when there is none.
    Background* NextBackground() const;
    // The skin "New skin" sells: the first one not owned, passing over the skins that counted steps are
    // already unlocking; null when every skin is owned or on its way.
    Background* OfferedBackground() const;
    // Whether the skin at that index of the list is owned.
    bool IsOwned(int32_t index) const;

    // Loads the skin and progress, builds the view and dresses the scene.
    void Start() override;
    // One progress step; with the view it waits `pause` seconds and animates.
    void UpdateBackgroundStatus(float pause);
    // Gets the offered skin: a skin progress unlocks has its progress completed at once, any other is
    // acquired now; nothing when nothing is offered. The caller pays.
    void BuyNextBackground();
    // Shows the next skin's icon, its fill, the percentage and the price.
    void SetupUI();
    // Puts the current skin on the backdrop and the UI picture.
    void SetupBackground();
    // One step without the view.
    void UpdateUnlockStatus();
    // Unlocks the next skin (owned and worn from the next scene) and takes one skin's steps off the count.
    void UnlockSkin();
    // One step with the view: pause, count, fill over 1 second, then the unlock when the goal is reached.
    Routine FillImageRoutine(float pause);
    // Keeps the percentage text on the fill for `duration` seconds.
    Routine IncreasePercentageComplete(float duration);

    // The shop's view of the skins, in list order; wearing one puts it on the scene at once.
    int32_t ItemCount() const override { return SkinCount(); }
    WardrobeItem Item(int32_t i) const override;
    void Acquire(int32_t i) override;
    bool Wear(int32_t i) override;

    void Fields(FieldVisitor& v) override;

  private:
    int32_t SkinCount() const;
    Background* SkinAt(int32_t i) const;
    int32_t IndexOf(const Background* skin) const;
    // Unlocks a skin for every goal's worth of steps counted, while progress has skins left.
    void UnlockReachedSkins();
    // Reads the owned skins; a store from before skins were owned by name gets them from its progress.
    void LoadOwned();
    void Own(int32_t i);
    void ShowPercentage();

    std::set<std::string> owned_;
};
