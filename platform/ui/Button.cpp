/*
 * Every click passes one check: Click fires at most one of the two events, and Press takes the
 * same path by object name.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
    return isActiveAndEnabled() && interactable && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) {
        // Of the three conditions only the button's own switch counts as a refusal; a disabled
        // button or one under a non-interactable group fires nothing.
        if (isActiveAndEnabled() && !interactable && CanvasGroup::AllowsInteraction(gameObject()))
            onRefusedClick.Invoke();
        return false;
    }
    onClick.Invoke();
    return true;
}

bool Button::Press(const std::string& objectName) {
    GameObject* g = GameObject::Find(objectName);
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    return b && b->Click();
}

void Button::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("onClick", onClick);
    v("onRefusedClick", onRefusedClick);
}
