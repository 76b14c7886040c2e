// A hidden cheat panel for presenting and testing: four invisible corner buttons tapped in the configured
// order, each within delayBeforeReset seconds of the one before, open it; it gives coins, switches the
// log's information lines on or off (dropped in the shipped game unless asked) and closes.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/SceneSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class CheatManager : public Vek::SceneSingleton<CheatManager> {
  public:
    enum class ButtonID : int32_t { BottomLeft = 0, BottomRight = 1, UpLeft = 2, UpRight = 3 };

    // Seconds allowed after each tap before the sequence is forgotten.
    float delayBeforeReset = 2.0f;
    Ref<GameObject> cheatPanel;
    Ref<Button> closeButton;
    Ref<Button> goldButton;
    // Switches the log's information lines; its label says whether they are kept.
    Ref<Button> logButton;
    Ref<Text> logLabel;
    Ref<Button> leftBottomCornerButton;
    Ref<Button> leftUpCornerButton;
    Ref<Button> rightUpCornerButton;
    Ref<Button> rightBottomCornerButton;
    // The sequence that opens the panel (at least one tap).
    std::vector<ButtonID> correctOrder;
    // The taps entered so far.
    std::vector<ButtonID> currentOrder;
    // Seconds left before the sequence is forgotten.
    float currentTime = 0.0f;
    // A sequence is being entered.
    bool waitingForInput = false;

    // Listens to the seven buttons.
    void Start() override;
    // Counts the time since the last tap down.
    void Update() override;
    void BottomLeftClicked();
    void BottomRightClicked();
    void UpLeftClicked();
    void UpRightClicked();
    // Adds a tap; forgets everything at the first wrong one, opens the panel on the last right one.
    void AddNewInputAndCheck(ButtonID id);
    // Forgets the sequence.
    void Reset();
    void ClosePanel();
    // Gives 1000 coins.
    void GiveGold();
    // Keeps the log's information lines when they were dropped, drops them when kept.
    void SwitchInfoLog();
    // The label for the log's setting as it is now.
    void ShowInfoLog();

    void Fields(FieldVisitor& v) override;
};
