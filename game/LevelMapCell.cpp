/*
 * Shows one level's standing as a material colour and a text label, and hands the pop in and out
 * to the animator; the label, renderer and animator may each be absent.
 */
#include "game/LevelMapCell.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(LevelMapCell);

void LevelMapCell::Show(Standing where, const std::string& number) {
    // Stored before the renderer check, so the standing is right even on a cell with nothing to
    // colour.
    standing = where;
    if (label) label->text = number;
    if (!meshRenderer) return;
    if (Material* own = meshRenderer->material())
        own->color = where == Standing::Won       ? wonColor
                     : where == Standing::Current ? currentColor
                                                  : aheadColor;
}

void LevelMapCell::StartAnimation() {
    if (anim) anim->Play("Show");
}

void LevelMapCell::CompleteAnimation() {
    if (anim) anim->Play("Hide");
}

void LevelMapCell::Fields(FieldVisitor& v) {
    GridElement::Fields(v);
    v("wonColor", wonColor);
    v("currentColor", currentColor);
    v("aheadColor", aheadColor);
    v("label", label);
}
