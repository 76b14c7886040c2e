/*
 * Switches one panel object on and off through two methods registered by name, and does nothing
 * when no panel is assigned.
 */
#include "game/SettingsPanel.h"

#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(SettingsPanel);
REGISTER_METHOD(SettingsPanel, Open);
REGISTER_METHOD(SettingsPanel, Close);

void SettingsPanel::Open() {
    if (panel) panel->SetActive(true);
}

void SettingsPanel::Close() {
    if (panel) panel->SetActive(false);
}

void SettingsPanel::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("panel", panel);
}
