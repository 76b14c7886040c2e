// The skin gallery: a popup with every background skin and board theme, owned or not. A tap on a tile
// wears an owned look at once (kept for the next levels too), or buys one the balance covers; a tap on a
// look the balance is short of says so. Opened from the level screen and the win panel; while it is open
// the board takes no taps.
#pragma once

#include <string>
#include <vector>

#include "economy/BackgroundManager.h"
#include "economy/BoardThemeManager.h"
#include "game/GalleryTile.h"
#include "platform/ui/RectTransform.h"
#include "screens/Popup.h"

class SkinGallery : public Popup {
  public:
    static inline const std::string NOT_ENOUGH_COINS = "Not enough coins";

    // The panel shown while open.
    Ref<GameObject> panel;
    Ref<BackgroundManager> skins;
    Ref<BoardThemeManager> boardThemes;
    // The tile copied for every look (kept hidden), and where the copies go.
    Ref<GalleryTile> tile;
    Ref<RectTransform> skinsGrid;
    Ref<RectTransform> themesGrid;
    // Tiles per row, and the distance from one tile to the next.
    int32_t columns = 4;
    Vector2 tileStep = {240, 320};
    // The balance, and why a tap was refused.
    Ref<Text> balanceText;
    Ref<Text> messageText;

    // Hides the panel, builds the tiles and follows the balance and the looks.
    void Start() override;
    // Opens the gallery through the popup registry when there is one; the open buttons' click.
    void Show();
    void Open(bool forcePause) override;
    void Close() override;
    // Taps the tile of item i of a section (0 skins, 1 board themes).
    void Choose(int32_t section, int32_t i);

    bool IsOpen() const { return open_; }

    void Fields(FieldVisitor& v) override;

  private:
    struct Section {
        Wardrobe* wardrobe = nullptr;
        std::vector<Ref<GalleryTile>> tiles;
    };
    void Build(int32_t section, Wardrobe* wardrobe, RectTransform* grid, const std::string& prefix);
    void Refresh();

    std::vector<Section> sections_;
    bool open_ = false;
    bool pausedPlay_ = false;
};
