// The application-wide popup registry: at most one popup counts as open at a time.
#pragma once

#include <vector>

#include "kit/PersistentSingleton.h"
#include "screens/Popup.h"

class PopupsManager : public Vek::PersistentSingleton<PopupsManager> {
  public:
    // The popups that can be looked up by type.
    std::vector<Ref<Popup>> popups;
    // The popup open now; none once its scene is gone.
    Ref<Popup> currentPopup;

    // Closes the popup open now, if any, then opens this one with a pause.
    void OpenPopup(Popup* newPopup);
    // The first registered popup of that type; none (and a log line) when there is none.
    Popup* GetPopupReference(PopupType type);

    void Fields(FieldVisitor& v) override;
};
