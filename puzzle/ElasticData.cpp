/*
 * Registers the colour assets, exposes their fields by name and gives them a text form for
 * messages.
 */
#include "puzzle/ElasticData.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(ElasticData);
REGISTER_ASSET(BasicElasticData);

void ElasticData::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("color", color);
    v("elasticMaterial", elasticMaterial);
    v("darkenedElasticMaterial", darkenedElasticMaterial);
    v("symbol", symbol);
}

std::string ToString(const ElasticData* data) {
    // Must come first, since the name and the type name are read through the pointer.
    if (!IsAlive(data)) return "null";
    return data->name + " (" + data->TypeName() + ")";
}
