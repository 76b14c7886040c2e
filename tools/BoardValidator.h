// Checks shipped content the way the game meets it: every board template under Levels/ is loaded through
// the real loader, created in a headless game scene (its preparation recolours, hides and turns it) and
// then played in its winning order — top band first — through the real bands and rack, which must clear
// the board. Before that, the template's wiring is checked: board controller, preparation, colour groups
// and rotator on the root, every band complete, colours in threes, the board inside the screen at every
// quarter turn. The shared templates and data assets are loaded as well.
#pragma once

#include <string>
#include <vector>

// What the validator found about one board (or about the shared content, with path "shared content").
struct BoardReport {
    std::string path;
    int bands = 0;
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
};

class BoardValidator {
  public:
    // Half of the square the turning part of a board must stay in, so that any quarter turn fits the
    // width of the portrait screen (orthographic size 10 at 9:19.5 shows x from -4.6 to 4.6).
    static constexpr float MaxHalfExtent = 4.35f;

    // The shared content, then every board of the content folder's Levels/, in level order (Level2 before
    // Level10). A Levels folder without boards, or a gap in the numbering, is a problem.
    static std::vector<BoardReport> ValidateContent();
    // Templates, colours, palettes, materials and animators: each loads without a problem.
    static BoardReport ValidateSharedContent();
    // One board by resource path ("Levels/Level3"), created turned by `quarterTurns` (as if beaten that
    // many times).
    static BoardReport ValidateBoard(const std::string& resourcePath, int quarterTurns = 0);

    // The board resource paths of Levels/, in level order.
    static std::vector<std::string> LevelPaths();
};
