/*
 * Keeps the board builder's nail and band lists free of dead entries and counts the bands on each
 * nail. The counts are stored in the nail entries and do not follow changes to the bands, so
 * UpdateElasticsConnected has to run before GetBiggestIndex can give a current answer. Both look
 * only at a band's first two nails.
 */
#include "boardprep/EditorLevelPrefabManager.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/ElasticManager.h"

REGISTER_COMPONENT(EditorLevelPrefabManager);

namespace {
// An absent nail matches no entry, not even one whose own nail is gone.
bool SameNail(const Ref<Nail>& listed, const Nail* nail) {
    return ::IsAlive(nail) && listed == nail;
}
}  // namespace

void EditorLevelPrefabManager::RemoveNullNailsReferences() {
    // Runs from the back so an erase shifts only entries already checked. Testing before the
    // decrement stops the unsigned index at zero and skips an empty list.
    for (size_t i = nailsData.size(); i-- > 0;)
        if (!nailsData[i].nailScript) nailsData.erase(nailsData.begin() + static_cast<long>(i));
}

void EditorLevelPrefabManager::RemoveNullElasticsReferences() {
    for (size_t i = elasticsSpawned.size(); i-- > 0;)
        if (!elasticsSpawned[i]) elasticsSpawned.erase(elasticsSpawned.begin() + static_cast<long>(i));
}

void EditorLevelPrefabManager::UpdateElasticsConnected() {
    // Zeroing first makes a repeated recount give the same result: bands A-B and B-C leave B at 2,
    // A and C at 1.
    for (NailSetupData& entry : nailsData) entry.elasticsConnected = 0;
    for (const Ref<Elastic>& band : elasticsSpawned) {
        // A band whose two targets are the same nail counts twice on it.
        if (!band || !band->elasticManager) continue;
        IncreaseNailsConnected(band->elasticManager->target1.TryGet());
        IncreaseNailsConnected(band->elasticManager->target2.TryGet());
    }
}

void EditorLevelPrefabManager::IncreaseNailsConnected(const Nail* nail) {
    auto entry = std::find_if(nailsData.begin(), nailsData.end(),
                              [&](const NailSetupData& e) { return SameNail(e.nailScript, nail); });
    if (entry != nailsData.end()) ++entry->elasticsConnected;
}

int32_t EditorLevelPrefabManager::GetBiggestIndex(const Elastic* elastic) const {
    int32_t biggest = 0;
    if (!::IsAlive(elastic) || !elastic->elasticManager) return biggest;
    const Nail* first = elastic->elasticManager->target1.TryGet();
    const Nail* second = elastic->elasticManager->target2.TryGet();
    // Compares stored band counts, not list positions: nails holding 3 and 5 bands give 5.
    for (const NailSetupData& entry : nailsData)
        if (SameNail(entry.nailScript, first) || SameNail(entry.nailScript, second))
            biggest = std::max(biggest, entry.elasticsConnected);
    return biggest;
}

Vector3 EditorLevelPrefabManager::GetDirection(const Transform& a, const Transform& b) {
    // Not normalised, so its length equals GetDistance for the same pair.
    return b.position() - a.position();
}

float EditorLevelPrefabManager::GetDistance(const Transform& a, const Transform& b) {
    return Vector3::Distance(a.position(), b.position());
}

Vector3 EditorLevelPrefabManager::GetMiddlePoint(const Transform& a, const Transform& b) {
    return (a.position() + b.position()) * 0.5f;
}

void EditorLevelPrefabManager::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("nailType", nailType);
    v("nailsPrefabsData", nailsPrefabsData);
    v("nailsData", nailsData);
    v("elasticDatasProvider", elasticDatasProvider);
    v("elasticLayer", elasticLayer);
    v("elasticsParent", elasticsParent);
    v("maxBlendShapeDistance", maxBlendShapeDistance);
    v("offset", offset);
    v("colliderFactor", colliderFactor);
    v("elasticsSpawned", elasticsSpawned);
    v("target1_Index", target1_Index);
    v("target2_Index", target2_Index);
    v("hasTarget3", hasTarget3);
    v("target3_Index", target3_Index);
    v("target3_Offset", target3_Offset);
    v("hasTarget4", hasTarget4);
    v("target4_Index", target4_Index);
    v("zOffset", zOffset);
    v("startingZ", startingZ);
    v("zSpacing", zSpacing);
    v("correctZ", correctZ);
}
