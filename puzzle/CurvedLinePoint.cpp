/*
 * Registers the curve control point as a component and exposes its smoothing flag and gizmo
 * settings to field visitors.
 */
#include "puzzle/CurvedLinePoint.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(CurvedLinePoint);

void CurvedLinePoint::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("applySmoothness", applySmoothness);
    v("showGizmo", showGizmo);
    v("gizmoSize", gizmoSize);
    v("gizmoColor", gizmoColor);
}
