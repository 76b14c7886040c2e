// One cell of a generated grid: its grid coordinates and a unique number, and three hooks the generator
// calls (all empty here; cell kinds fill them in).
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

class GridElement : public Behaviour {
  public:
    // Grid coordinates: x the column, y the row.
    Vector2 id;
    // For cell kinds.
    Ref<Animator> anim;
    Ref<MeshRenderer> meshRenderer;
    // Row + generator width x column.
    int32_t uniqueId = 0;

    // What a cell does when used.
    virtual void Action() {}
    // Plays the cell's entrance.
    virtual void StartAnimation() {}
    // Plays the cell's exit.
    virtual void CompleteAnimation() {}

    // Sets the coordinates and the unique number from them.
    void SetId(Vector2 coordinates);
    // The unique number from the coordinates and the generator's width now.
    int32_t GetUniqueId() const;

    void Fields(FieldVisitor& v) override;
};
