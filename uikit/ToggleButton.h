// An on/off switch whose state persists under its toggle id ("Toggle_" + id), with a default per
// platform, an animator showing the state and an event announcing it.
#pragma once

#include <string>

#include "kit/MulticastEvent.h"
#include "platform/core/Component.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"

class ToggleButton : public Behaviour {
  public:
    // The button that flips the switch.
    Ref<Button> button;
    // The current state.
    bool status = false;
    // Names the persisted value.
    std::string toggleId;
    // Animator with the bool parameter "status" and the states "ON IDLE" and "OFF IDLE".
    Ref<Animator> anim;
    // State before anything is stored, on every platform but the iPhone.
    bool defaultStatusAndroid = false;
    // State before anything is stored, on the iPhone.
    bool defaultStatusIOS = false;
    // Fired with the state: the stored one every time the toggle is enabled, the new one on a press.
    Vek::Events::MulticastEvent<void(bool)> onClick;

    // The state event, for subscribing.
    Vek::Events::MulticastEvent<void(bool)>& OnClick() { return onClick; }
    // The state before anything is stored, for the running platform.
    bool DefaultStatus() const;
    // The stored state, or the default when nothing is stored.
    bool CurrentStatus() const;

    // Loads and announces the state, shows it without a transition and listens to the button.
    void OnEnable() override;
    // Removes every listener added in code to the button's click, so enabling again does not add a second.
    void OnDisable() override;

    // Loads the stored state and announces it.
    void Setup();
    // Flips the state, shows it, stores it and announces it.
    void ButtonPress();
    // Stores the state.
    void SaveStatus();
    // Loads the stored state.
    void LoadStatus();

    void Fields(FieldVisitor& v) override;
};
