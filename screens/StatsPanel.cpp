/*
 * Shows the player's statistics on request, read afresh at each opening. Each reference may be
 * unset: the matching step is then left out.
 */
#include "screens/StatsPanel.h"

#include "levels/PlayerStats.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(StatsPanel);

void StatsPanel::Start() {
    if (panel) panel->SetActive(false);
    Ref<StatsPanel> self(this);
    if (openButton)
        openButton->onClick.AddListener([self] {
            if (self) self->Open();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (self) self->Close();
        });
}

void StatsPanel::Open() {
    // Text goes in before the panel is switched on, so the previous opening's record is not seen.
    if (body) body->text = PlayerStats::Summary(PlayerStats::Read());
    if (panel) panel->SetActive(true);
}

void StatsPanel::Close() {
    if (panel) panel->SetActive(false);
}

void StatsPanel::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("panel", panel);
    v("body", body);
    v("openButton", openButton);
    v("closeButton", closeButton);
}
