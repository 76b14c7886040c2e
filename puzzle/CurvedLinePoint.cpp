/*
 * Registers the curve's control point component and passes its settings to a field visitor after
 * the base fields.
 */
#include "puzzle/CurvedLinePoint.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(CurvedLinePoint);

void CurvedLinePoint::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("applySmoothness", applySmoothness);
    v("showGizmo", showGizmo);
    v("gizmoSize", gizmoSize);
    v("gizmoColor", gizmoColor);
}
