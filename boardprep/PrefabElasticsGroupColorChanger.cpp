/*
 * Recolours a board group by group from the basic palette, and builds those groups.
 * AssignElasticsIntoGroups fills matchingColorGroup, looking up each band's colour through
 * CheckIfDataExists; ShuffleColors later reads the stored groups and passes each drawn colour to
 * the Setup of the group's bands. Without stored groups or drawn colours it sends a message and
 * changes nothing.
 */
#include "boardprep/PrefabElasticsGroupColorChanger.h"

#include "kit/DebugsController.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

REGISTER_COMPONENT(PrefabElasticsGroupColorChanger);

void PrefabElasticsGroupColorChanger::ShuffleColors() {
    if (!randomColorsEveryGame) return;
    if (matchingColorGroup.empty()) {
        DebugsController::Send(this,
                               "MatchingColorGroup is empty. Make sure you added the elastics from the "
                               "EditorColorAssign script.",
                               DebugType::Normal);
        return;
    }

    std::vector<Ref<ElasticData>> colours;
    ElasticTypeLink* link =
        elasticDatasProvider ? elasticDatasProvider->GetElasticTypeLinkFromType(ElasticType::Basic) : nullptr;
    if (link && link->datas)
        colours = link->datas->GetAmountOfDatas(static_cast<int>(matchingColorGroup.size()));
    // A missing provider, link or palette also ends here, since colours is then still empty.
    if (colours.empty()) {
        DebugsController::Send(this, "Something went wrong while getting RandomDatas. Stopped process...",
                               DebugType::Normal);
        return;
    }

    for (size_t i = 0; i < matchingColorGroup.size() && i < colours.size(); ++i) {
        // A group the palette had no colour left for keeps its authored one rather than losing it.
        ElasticData* colour = colours[i].TryGet();
        if (!colour) continue;
        for (const Ref<Elastic>& band : matchingColorGroup[i].matchingElastics)
            if (band) band->Setup(colour);
    }
}

void PrefabElasticsGroupColorChanger::AssignElasticsIntoGroups(const std::vector<Ref<Elastic>>& allElastics) {
    matchingColorGroup.clear();
    for (const Ref<Elastic>& band : allElastics) {
        if (!band) continue;
        // The pointer leads into matchingColorGroup, so it is used at once, before a later
        // push_back can move the groups.
        if (MatchingColorElasticGroup* group = CheckIfDataExists(band->data.TryGet())) {
            group->matchingElastics.push_back(band);
            continue;
        }
        MatchingColorElasticGroup group;
        group.data = band->data;
        group.matchingElastics.push_back(band);
        matchingColorGroup.push_back(std::move(group));
    }
}

MatchingColorElasticGroup* PrefabElasticsGroupColorChanger::CheckIfDataExists(const ElasticData* data) {
    // A null or dead colour counts as absent and matches the group without a colour. Bands
    // coloured A, B, A, none, none thus form three groups, of two, one and two bands.
    const bool absent = !::IsAlive(data);
    for (MatchingColorElasticGroup& group : matchingColorGroup) {
        if (absent ? !group.data : group.data == data) return &group;
    }
    return nullptr;
}

void PrefabElasticsGroupColorChanger::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("randomColorsEveryGame", randomColorsEveryGame);
    v("elasticDatasProvider", elasticDatasProvider);
    v("matchingColorGroup", matchingColorGroup);
}
