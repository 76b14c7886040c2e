/*
 * Chooses between an immediate reload and a question first, depending on whether a band has been
 * selected since this button started. Start listens for the selection and the click, and Restart
 * decides by the moved_ flag.
 */
#include "screens/RestartLevelButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(RestartLevelButton);

void RestartLevelButton::Start() {
    const Ref<RestartLevelButton> self(this);
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet())
        events->OnElasticSelected.AddListener([self](Elastic*) {
            if (self) self->moved_ = true;
        });
    if (Button* button = gameObject()->GetComponent<Button>())
        button->onClick.AddListener([self] {
            if (self) self->Restart();
        });
}

void RestartLevelButton::Restart() {
    // Nothing here clears moved_, so after an unanswered question the next click asks again. With
    // no question set, the reload goes ahead at once.
    if (moved_ && confirmation)
        confirmation->Show();
    else if (reload)
        reload->Reload();
}

void RestartLevelButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("confirmation", confirmation);
    v("reload", reload);
}
