// Dresses the level's board in the theme the player wears: every plate and nail that wears one of the
// themes' materials gets the worn theme's. The first theme is the board's own look and is owned from the
// start; the others are bought.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "economy/BoardTheme.h"
#include "economy/Wardrobe.h"
#include "kit/SceneSingleton.h"

class BoardThemeManager : public Vek::SceneSingleton<BoardThemeManager>, public Wardrobe {
  public:
    // Store keys of the owned themes' names and of the worn theme's name.
    static inline const std::string OWNED_BOARD_THEMES = "OWNED_BOARD_THEMES";
    static inline const std::string CURRENT_BOARD_THEME = "CURRENT_BOARD_THEME";

    // The themes, the board's own look first.
    std::vector<Ref<BoardTheme>> themes;

    // Index of the worn theme.
    int32_t Worn() const { return worn_; }

    // Reads what is owned and worn and dresses the board (made before ordinary components start).
    void Start() override;
    // Puts the worn theme's materials on the board.
    void ApplyTheme();

    int32_t ItemCount() const override { return static_cast<int32_t>(themes.size()); }
    WardrobeItem Item(int32_t i) const override;
    void Acquire(int32_t i) override;
    bool Wear(int32_t i) override;

    void Fields(FieldVisitor& v) override;

  private:
    BoardTheme* ThemeAt(int32_t i) const;
    bool IsOwned(int32_t i) const;

    std::set<std::string> owned_;
    int32_t worn_ = 0;
};
