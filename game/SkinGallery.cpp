/*
 * Builds two sections of tiles by copying one template, and keeps them in step with the wardrobes
 * and the coin balance. Start does the building once and subscribes to changes; opening and
 * closing only switch the panel and pause or resume play. A tap goes from the tile's button to
 * Choose, which wears or buys through the section's wardrobe, and Refresh then redraws the tiles
 * from the wardrobe's current items. Tile i of a section stands for item i of its wardrobe, and
 * the code relies on that match throughout.
 */
#include "game/SkinGallery.h"

#include "device/SoundManager.h"
#include "economy/CurrencyManager.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameStateProvider.h"
#include "screens/PopupsManager.h"

REGISTER_COMPONENT(SkinGallery);
REGISTER_METHOD(SkinGallery, Show);

namespace {
float Balance() {
    CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    return currency ? currency->Currency() : 0.0f;
}
}  // namespace

void SkinGallery::Start() {
    Popup::Start();
    if (panel) panel->SetActive(false);
    if (tile) tile->gameObject()->SetActive(false);
    // Build indexes into this vector, so both sections must exist before it is called.
    sections_.resize(2);
    Build(0, skins.TryGet(), skinsGrid.TryGet(), "SkinTile_");
    Build(1, boardThemes.TryGet(), themesGrid.TryGet(), "ThemeTile_");

    Ref<SkinGallery> self = this;
    // Changes that arrive while the gallery is closed are ignored, because Open refreshes
    // everything anyway. The Ref is tested first since a wardrobe or the currency manager can
    // outlive this popup.
    auto refresh = [self] {
        if (self && self->open_) self->Refresh();
    };
    for (const Section& section : sections_)
        if (section.wardrobe) section.wardrobe->OnWardrobeChanged.AddListener(refresh);
    if (CurrencyManager* currency = CurrencyManager::Instance.TryGet())
        currency->OnCurrencyUpdate().AddListener([refresh](float) { refresh(); });
}

void SkinGallery::Build(int32_t section, Wardrobe* wardrobe, RectTransform* grid, const std::string& prefix) {
    // Set before the early return, so a section without a grid or template still has a wardrobe to
    // listen to.
    sections_[static_cast<size_t>(section)].wardrobe = wardrobe;
    if (!wardrobe || !grid || !tile || columns < 1) return;
    Ref<SkinGallery> self = this;
    for (int32_t i = 0; i < wardrobe->ItemCount(); ++i) {
        GameObject* copy = Instantiate(tile->gameObject(), grid);
        copy->name = prefix + wardrobe->Item(i).name;
        // The template was switched off in Start, so its copy has to be switched on.
        copy->SetActive(true);
        auto* rect = dynamic_cast<RectTransform*>(copy->transform());
        if (rect) {
            const int32_t column = i % columns, row = i / columns;
            rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
            rect->pivot = {0.5f, 1.0f};
            // Centres each row on the grid's top middle and stacks rows downwards. With 4 columns
            // and a step of 240 by 320, the columns sit at x = -360, -120, 120 and 360, and item 5
            // lands in column 1, row 1, at (-120, -320).
            rect->SetAnchoredPosition(
                {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * tileStep.x,
                 -static_cast<float>(row) * tileStep.y});
        }
        GalleryTile* made = copy->GetComponent<GalleryTile>();
        // Added even when the copy has no GalleryTile, so that later tiles keep the same index as
        // their items; Refresh skips the empty entries.
        sections_[static_cast<size_t>(section)].tiles.push_back(made);
        if (made && made->button)
            made->button->onClick.AddListener([self, section, i] {
                if (self) self->Choose(section, i);
            });
    }
}

void SkinGallery::Show() {
    if (PopupsManager* popups = PopupsManager::Instance.TryGet())
        popups->OpenPopup(this);
    else
        Open(true);
}

void SkinGallery::Open(bool forcePause) {
    Popup::Open(forcePause);
    open_ = true;
    if (messageText) messageText->text.clear();
    // The board lies under the gallery: a tap meant for a tile must not take a band.
    GameStateProvider* state = GameStateProvider::Instance.TryGet();
    // Remembers whether this popup did the pausing, so Close does not resume a game that was not
    // in play when the gallery opened.
    pausedPlay_ = state && state->CurrentGameState() == GameState::Play;
    if (pausedPlay_) state->ChangeGameState(GameState::Pause);
    if (panel) panel->SetActive(true);
    Refresh();
}

void SkinGallery::Close() {
    Popup::Close();
    open_ = false;
    if (panel) panel->SetActive(false);
    GameStateProvider* state = GameStateProvider::Instance.TryGet();
    // Play resumes only if the state is still Pause; a state set by something else in the meantime
    // is left alone.
    if (pausedPlay_ && state && state->CurrentGameState() == GameState::Pause)
        state->ChangeGameState(GameState::Play);
    pausedPlay_ = false;
}

void SkinGallery::Choose(int32_t section, int32_t i) {
    if (section < 0 || section >= static_cast<int32_t>(sections_.size())) return;
    Wardrobe* wardrobe = sections_[static_cast<size_t>(section)].wardrobe;
    if (!wardrobe || i < 0 || i >= wardrobe->ItemCount()) return;
    const WardrobeItem item = wardrobe->Item(i);
    if (messageText) messageText->text.clear();
    // An owned item is worn without touching the balance. Otherwise Buy is tried, and its false
    // result brings the message and the refusal sound.
    if (item.owned) {
        wardrobe->Wear(i);
    } else if (!wardrobe->Buy(i)) {
        if (messageText) messageText->text = NOT_ENOUGH_COINS;
        SoundManager::Play(GameSound::Refusal);
    }
    Refresh();
}

void SkinGallery::Refresh() {
    if (balanceText) balanceText->text = CurrencyManager::DisplayPrice(Balance());
    for (const Section& section : sections_) {
        if (!section.wardrobe) continue;
        for (size_t i = 0; i < section.tiles.size(); ++i) {
            GalleryTile* shown = section.tiles[i].TryGet();
            if (!shown) continue;
            const WardrobeItem item = section.wardrobe->Item(static_cast<int32_t>(i));
            shown->Show(item, Balance() >= static_cast<float>(item.price));
        }
    }
}

void SkinGallery::Fields(FieldVisitor& v) {
    Popup::Fields(v);
    v("panel", panel);
    v("skins", skins);
    v("boardThemes", boardThemes);
    v("tile", tile);
    v("skinsGrid", skinsGrid);
    v("themesGrid", themesGrid);
    v("columns", columns);
    v("tileStep", tileStep);
    v("balanceText", balanceText);
    v("messageText", messageText);
}
