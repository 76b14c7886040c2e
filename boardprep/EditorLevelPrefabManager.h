// The board builder's data on a board template: the board's nails with the number of bands on each, the
// bands it created and the settings of its band-creation command, with the bookkeeping and geometry the
// building uses. Play never calls it.
#pragma once

#include <cstdint>
#include <vector>

#include "boardprep/NailSetupData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticDatasProvider.h"
#include "puzzle/ElasticType.h"
#include "puzzle/Nail.h"
#include "puzzle/NailsPrefabsData.h"

class EditorLevelPrefabManager : public Behaviour {
  public:
    // Kind of nail the builder places, and the nail templates by kind.
    NailType nailType = NailType::Basic;
    Ref<NailsPrefabsData> nailsPrefabsData;
    // The board's nails and their band counts.
    std::vector<NailSetupData> nailsData;
    // Band templates and colours.
    Ref<ElasticDatasProvider> elasticDatasProvider;
    // Physics layer mask of bands.
    int elasticLayer = 0;
    // Parent of created bands.
    Ref<Transform> elasticsParent;
    // Band creation: maximum distance of the band's blend shape, offset, collider factor.
    float maxBlendShapeDistance = 0.0f;
    float offset = 0.0f;
    float colliderFactor = 0.0f;
    // Bands the builder created.
    std::vector<Ref<Elastic>> elasticsSpawned;
    // Band creation: indexes of the nails in nailsData, with an optional third and fourth.
    int32_t target1_Index = 0;
    int32_t target2_Index = 0;
    bool hasTarget3 = false;
    int32_t target3_Index = 0;
    float target3_Offset = 0.0f;
    bool hasTarget4 = false;
    int32_t target4_Index = 0;
    // Band creation: depth settings, and the depth in use (run time).
    float zOffset = 0.0f;
    float startingZ = 0.0f;
    float zSpacing = 0.0f;
    float correctZ = 0.0f;

    // Removes the entries whose nail no longer exists, keeping the order of the rest.
    void RemoveNullNailsReferences();
    // Removes the bands that no longer exist, keeping the order of the rest.
    void RemoveNullElasticsReferences();
    // Recounts the bands on every listed nail from the first two nails of every created band.
    void UpdateElasticsConnected();
    // Adds one to the count of the first entry of that nail; nothing for an unlisted or absent nail.
    void IncreaseNailsConnected(const Nail* nail);
    // The larger band count of the band's first two nails (0 when neither is listed).
    int32_t GetBiggestIndex(const Elastic* elastic) const;

    // Geometry of two world positions: b − a, the distance between them, and their midpoint.
    static Vector3 GetDirection(const Transform& a, const Transform& b);
    static float GetDistance(const Transform& a, const Transform& b);
    static Vector3 GetMiddlePoint(const Transform& a, const Transform& b);

    void Fields(FieldVisitor& v) override;
};
