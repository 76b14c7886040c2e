/*
 * Keeps a set of owned theme names and the index of the worn theme, both restored from the
 * settings store at start. Acquiring a theme records ownership and then wears it; wearing saves
 * the name, swaps materials across the scene and tells the wardrobe's listeners.
 */
#include "economy/BoardThemeManager.h"

#include "device/HapticManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(BoardThemeManager);

BoardTheme* BoardThemeManager::ThemeAt(int32_t i) const {
    if (i < 0 || i >= ItemCount()) return nullptr;
    return themes[static_cast<size_t>(i)].TryGet();
}

bool BoardThemeManager::IsOwned(int32_t i) const {
    const BoardTheme* theme = ThemeAt(i);
    // The first theme counts as owned without an entry in the set; an empty slot never does.
    return theme && (i == 0 || owned_.contains(theme->themeName));
}

void BoardThemeManager::Start() {
    owned_ = OwnedNames::Load(OWNED_BOARD_THEMES);
    const std::string wornName = PlayerPrefs::GetString(CURRENT_BOARD_THEME, "");
    worn_ = 0;
    // owned_ must be loaded before this search. Index 0 stays worn when no owned theme has the
    // stored name, and the last match wins among duplicates.
    for (int32_t i = 0; i < ItemCount(); ++i)
        if (const BoardTheme* theme = ThemeAt(i); theme && theme->themeName == wornName && IsOwned(i))
            worn_ = i;
    ApplyTheme();
}

void BoardThemeManager::ApplyTheme() {
    const BoardTheme* worn = ThemeAt(worn_);
    if (!worn) return;
    for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>(true)) {
        const Material* current = renderer->sharedMaterial.TryGet();
        if (!current) continue;
        // Comparing with every theme, not just the first, lets a board already dressed in theme 2
        // change to theme 1. A material the worn theme lacks leaves the renderer as it is.
        for (const Ref<BoardTheme>& theme : themes) {
            if (!theme) continue;
            if (current == theme->plate.TryGet() && worn->plate) renderer->SetMaterial(worn->plate.Get());
            if (current == theme->nail.TryGet() && worn->nail) renderer->SetMaterial(worn->nail.Get());
        }
    }
}

WardrobeItem BoardThemeManager::Item(int32_t i) const {
    WardrobeItem item;
    if (const BoardTheme* theme = ThemeAt(i)) {
        item.name = theme->themeName;
        item.price = theme->price;
        if (theme->plate) item.color = theme->plate->color;
        if (theme->nail) item.accent = theme->nail->color;
    }
    item.owned = IsOwned(i);
    item.worn = i == worn_;
    return item;
}

void BoardThemeManager::Acquire(int32_t i) {
    const BoardTheme* theme = ThemeAt(i);
    if (!theme) return;
    HapticManager::Success();
    // Ownership must be recorded before Wear, which refuses a theme that is not owned.
    owned_.insert(theme->themeName);
    OwnedNames::Save(OWNED_BOARD_THEMES, owned_);
    Wear(i);
}

bool BoardThemeManager::Wear(int32_t i) {
    if (!IsOwned(i)) return false;
    worn_ = i;
    // IsOwned has already ruled out a null theme, so the result of ThemeAt can be used directly.
    PlayerPrefs::SetString(CURRENT_BOARD_THEME, ThemeAt(i)->themeName);
    ApplyTheme();
    OnWardrobeChanged.Invoke();
    return true;
}

void BoardThemeManager::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("themes", themes);
}
