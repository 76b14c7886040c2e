// A cell of the level map: one catalogue level, coloured by where the player stands (won, current, ahead),
// popping in and out through its animator.
#pragma once

#include <string>

#include "dressing/GridElement.h"
#include "platform/render/TextMesh.h"

class LevelMapCell : public GridElement {
  public:
    enum class Standing { Won, Current, Ahead };

    Color wonColor = {0.42f, 0.75f, 0.35f, 1};
    Color currentColor = {0.96f, 0.77f, 0.26f, 1};
    Color aheadColor = {0.62f, 0.58f, 0.54f, 1};
    // The level number on the cell.
    Ref<TextMesh> label;
    // Set by the map.
    Standing standing = Standing::Ahead;

    // Colours the cell for its standing and writes its number.
    void Show(Standing where, const std::string& number);
    // Plays "Show" on the animator.
    void StartAnimation() override;
    // Plays "Hide" on the animator.
    void CompleteAnimation() override;

    void Fields(FieldVisitor& v) override;
};
