// The colour groups of a board template. The grouping (which bands share a colour) is built once while the
// template is authored; when the board is created for play and the template asks for it, every group gets
// a fresh colour, distinct from the other groups', drawn from the palette of the basic band kind.
#pragma once

#include <vector>

#include "boardprep/MatchingColorElasticGroup.h"
#include "platform/core/Component.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticData.h"
#include "puzzle/ElasticDatasProvider.h"

class PrefabElasticsGroupColorChanger : public Behaviour {
  public:
    // When true every creation of the board draws new group colours; when false the authored ones stay.
    bool randomColorsEveryGame = false;
    // Palettes; the groups' colours come from the basic band kind's.
    Ref<ElasticDatasProvider> elasticDatasProvider;
    // The board's colour groups, in order of first appearance.
    std::vector<MatchingColorElasticGroup> matchingColorGroup;

    // Gives every group a distinct random colour (board preparation calls it once per creation). Groups
    // beyond the palette's colours keep their authored colour; the palette reports the shortage.
    void ShuffleColors();
    // Authoring: rebuilds the groups from the template's bands, one group per colour, in list order.
    // Empty entries are skipped.
    void AssignElasticsIntoGroups(const std::vector<Ref<Elastic>>& allElastics);
    // The group whose colour is data (the same asset, or both absent), or null.
    MatchingColorElasticGroup* CheckIfDataExists(const ElasticData* data);

    void Fields(FieldVisitor& v) override;
};
