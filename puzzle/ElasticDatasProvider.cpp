/*
 * Finds the palette and template of a band kind by searching the authored rows in order.
 */
#include "puzzle/ElasticDatasProvider.h"

#include "kit/DebugsController.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/Elastic.h"

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

REGISTER_ASSET(ElasticDatasProvider);

void ElasticTypeLink::Fields(FieldVisitor& v) {
    v("type", type);
    v("datas", datas);
    v("elasticPrefab", elasticPrefab);
}

ElasticTypeLink* ElasticDatasProvider::GetElasticTypeLinkFromType(ElasticType type) {
    // Taken by reference because the address returned must be that of the row inside links, not of
    // a loop copy. It holds only as long as links is not resized.
    for (ElasticTypeLink& link : links)
        if (link.type == type) return &link;
    DebugsController::Send(
        this, "Could not get ElasticDatas from type: " + ToString(type) + ". Make sure it exists!",
        DebugType::Normal);
    return nullptr;
}

void ElasticDatasProvider::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("links", links);
}
