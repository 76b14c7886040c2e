// What a won level gives: coins for every cleared band and for the win (larger with each level of the
// reward upgrade) gathered in the currency manager's level tally, collected on the win panel with coins
// flying to the icon, and one step towards the next background skin.
#pragma once

#include <string>

#include "economy/BackgroundManager.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LevelReward : public Behaviour {
  public:
    // Coins added to the tally for each cleared band.
    float coinsPerBand = 0.0f;
    // Coins added to the tally for the win.
    float winReward = 0.0f;
    // Store key of the upgrade that raises the win reward (an UpgradeButton's id).
    std::string rewardUpgradeId;
    // Coins the win reward grows by per upgrade level.
    float rewardPerUpgradeLevel = 0.0f;
    // Shows "+N", what the level earned.
    Ref<Text> rewardText;
    // The collect button, hidden once the coins are collected.
    Ref<Button> collectButton;
    // Where a win adds its skin progress step (optional).
    Ref<BackgroundManager> skins;
    // Seconds before the skin progress step starts, so the win panel is in view.
    float skinStepPause = 0.0f;

    // What the level has earned so far.
    float Earned() const { return earned_; }
    // The coins have been collected.
    bool Collected() const { return collected_; }

    // Listens to cleared bands and the win.
    void Start() override;
    // Collects what the level earned, once; later calls do nothing.
    void Collect();

    void Fields(FieldVisitor& v) override;

  private:
    void Earn(float coins);
    void Won();

    float earned_ = 0.0f;
    bool collected_ = false;
};
