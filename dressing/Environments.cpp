/*
 * Lists the fields of the preset records for a visitor, under the names given as strings.
 * Environments exposes the list, and each Environment exposes its nested records, which have
 * Fields methods of their own. The strings are independent of the member names, so renaming a
 * member doesn't require changing its string.
 */
#include "dressing/Environments.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(Environments);

void Fog::Fields(FieldVisitor& v) {
    v("fog", fog);
    v("fogDistance", fogDistance);
    v("fogColor", fogColor);
}

// Both the skybox and the colours are visited whatever backgroundType says; the choice between
// them is made when the preset is applied.
void CameraBackground::Fields(FieldVisitor& v) {
    v("backgroundType", backgroundType);
    v("skybox", skybox);
    v("sameColorAsFog", sameColorAsFog);
    v("cameraColor", cameraColor);
}

void EnvPath::Fields(FieldVisitor& v) {
    v("pathPrefab", pathPrefab);
    v("pathMaterial", pathMaterial);
}

void EnvLighting::Fields(FieldVisitor& v) {
    v("ambientMode", ambientMode);
    v("ambientColor", ambientColor);
    v("intensityMultiplier", intensityMultiplier);
}

void VerticalFog::Fields(FieldVisitor& v) {
    v("verticalFog", verticalFog);
    v("vFogPrefab", vFogPrefab);
    v("vFogItensity", vFogItensity);
    v("vFogHeight", vFogHeight);
    v("fogColor", fogColor);
}

void Environment::Fields(FieldVisitor& v) {
    v("environmentID", environmentID);
    v("environmentPrefab", environmentPrefab);
    v("fog", fog);
    v("camera", camera);
    v("path", path);
    v("lighting", lighting);
    v("verticalFog", verticalFog);
}

void Environments::Fields(FieldVisitor& v) {
    // The base class's fields are visited before the list.
    Asset::Fields(v);
    v("environments", environments);
}
