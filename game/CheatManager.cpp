/*
 * Compares taps on four corner buttons with a configured sequence and shows a panel once they
 * match in full. Start wires the buttons to their methods; the corner methods feed
 * AddNewInputAndCheck, which restarts a countdown that Update runs down. A wrong tap and an
 * expired countdown both end in Reset, so after a tap currentOrder is either empty or a correct
 * beginning of the sequence.
 */
#include "game/CheatManager.h"

#include "economy/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(CheatManager);

namespace {
// The listener is held by the button, so it tests self on each click before calling the method; a
// button left unset is skipped.
void Listen(const Ref<Button>& button, Ref<CheatManager> self, void (CheatManager::*method)()) {
    if (!button) return;
    button->onClick.AddListener([self, method] {
        if (self) (self.Raw()->*method)();
    });
}
}  // namespace

void CheatManager::Start() {
    Ref<CheatManager> self = this;
    Listen(closeButton, self, &CheatManager::ClosePanel);
    Listen(leftBottomCornerButton, self, &CheatManager::BottomLeftClicked);
    Listen(leftUpCornerButton, self, &CheatManager::UpLeftClicked);
    Listen(rightUpCornerButton, self, &CheatManager::UpRightClicked);
    Listen(rightBottomCornerButton, self, &CheatManager::BottomRightClicked);
    Listen(goldButton, self, &CheatManager::GiveGold);
    Listen(logButton, self, &CheatManager::SwitchInfoLog);
    ShowInfoLog();
}

void CheatManager::Update() {
    if (currentTime > 0 && waitingForInput) {
        currentTime -= Time::deltaTime;
        if (currentTime <= 0) Reset();
    }
}

void CheatManager::BottomLeftClicked() {
    AddNewInputAndCheck(ButtonID::BottomLeft);
}

void CheatManager::BottomRightClicked() {
    AddNewInputAndCheck(ButtonID::BottomRight);
}

void CheatManager::UpLeftClicked() {
    AddNewInputAndCheck(ButtonID::UpLeft);
}

void CheatManager::UpRightClicked() {
    AddNewInputAndCheck(ButtonID::UpRight);
}

void CheatManager::AddNewInputAndCheck(ButtonID id) {
    currentOrder.push_back(id);
    waitingForInput = true;
    currentTime = delayBeforeReset;
    // A wrong tap is dropped with the rest and does not start a new attempt. With the order 0, 3,
    // the taps 0, 0, 3 fail: the second 0 clears the list, and 3 is then wrong as a first tap.
    for (size_t i = 0; i < currentOrder.size(); ++i) {
        if (i >= correctOrder.size() || currentOrder[i] != correctOrder[i]) {
            Reset();
            return;
        }
    }
    // The taps so far all match here, so equal length means a complete sequence. The countdown is
    // left running; unless a new tap restarts it, its Reset finds an empty list.
    if (currentOrder.size() == correctOrder.size()) {
        if (cheatPanel) cheatPanel->SetActive(true);
        currentOrder.clear();
    }
}

void CheatManager::Reset() {
    currentOrder.clear();
    waitingForInput = false;
    currentTime = 0;
}

void CheatManager::ClosePanel() {
    if (cheatPanel) cheatPanel->SetActive(false);
}

void CheatManager::GiveGold() {
    if (CurrencyManager::Instance) CurrencyManager::Instance->AddCurrency(1000);
}

void CheatManager::SwitchInfoLog() {
    Debug::KeepInfo(!Debug::KeepsInfo());
    ShowInfoLog();
}

void CheatManager::ShowInfoLog() {
    if (logLabel) logLabel->text = Debug::KeepsInfo() ? "Info log: on" : "Info log: off";
}

void CheatManager::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("delayBeforeReset", delayBeforeReset);
    v("cheatPanel", cheatPanel);
    v("closeButton", closeButton);
    v("goldButton", goldButton);
    v("logButton", logButton);
    v("logLabel", logLabel);
    v("leftBottomCornerButton", leftBottomCornerButton);
    v("leftUpCornerButton", leftUpCornerButton);
    v("rightUpCornerButton", rightUpCornerButton);
    v("rightBottomCornerButton", rightBottomCornerButton);
    v("correctOrder", correctOrder);
    v("currentOrder", currentOrder);
    v("currentTime", currentTime);
    v("waitingForInput", waitingForInput);
    // An empty order could not open the panel: the first tap would already lie past its end and
    // cause a Reset.
    if (v.IsReading() && correctOrder.empty())
        v.Error(v.path() + "/correctOrder",
                "needs at least one corner (0 bottom left, 1 bottom right, 2 up left, 3 up right)");
}
