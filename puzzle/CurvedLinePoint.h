// Marks one control point of a band's curve; only its world position shapes the curve, the rest is how
// authoring tools draw it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CurvedLinePoint : public Behaviour {
  public:
    bool applySmoothness = false;
    bool showGizmo = true;
    float gizmoSize = 0.1f;
    Color gizmoColor = Color(1, 0, 0, 0.5f);

    void Fields(FieldVisitor& v) override;
};
