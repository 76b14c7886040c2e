// A popup of the scene: opening it can pause the level, closing it resumes play. Subclasses add what is
// shown; the base only keeps the level's coarse status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

// Which popup a lookup asks for.
enum class PopupType : int32_t { Ingredient = 0 };

// The enumerator's name ("Ingredient"); the number for a value outside the enumeration.
std::string PopupTypeName(PopupType type);

class Popup : public Behaviour {
  public:
    // Key of the popup in the registry.
    PopupType type = PopupType::Ingredient;
    // Each of these closes the popup.
    std::vector<Ref<Button>> closeButtons;
    // The popup's parent object, kept with the scene.
    Ref<GameObject> popupParent;

    // Makes every close button close the popup.
    void Start() override;

    // Opens the popup; with forcePause the level's status becomes Pause.
    virtual void Open(bool forcePause);
    // Closes the popup; the level's status becomes Play.
    virtual void Close();

    void Fields(FieldVisitor& v) override;

  protected:
    // Adds Close as a click listener of every close button.
    void ListenToCloseButtons();
};
