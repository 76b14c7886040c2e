/*
 * Swaps the current popup for a new one and finds registered popups by type.
 */
#include "screens/PopupsManager.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(PopupsManager);

void PopupsManager::OpenPopup(Popup* newPopup) {
    // Closing comes first because Close sets the level's status to Play; done after Open it would
    // undo the new popup's pause. Passing null just closes.
    if (currentPopup) currentPopup->Close();
    currentPopup = newPopup;
    if (currentPopup) currentPopup->Open(true);
}

Popup* PopupsManager::GetPopupReference(PopupType type) {
    for (const Ref<Popup>& popup : popups)
        if (popup && popup->type == type) return popup.Get();
    Debug::Log("Couldnt get the reference for popup of type: " + PopupTypeName(type));
    return nullptr;
}

void PopupsManager::Fields(FieldVisitor& v) {
    PersistentSingleton::Fields(v);
    v("popups", popups);
    v("currentPopup", currentPopup);
}
