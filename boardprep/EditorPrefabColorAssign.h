// The preparation of a board template created for play, in its creation step, before the first frame:
// recolour the colour groups, hide a share of the covered bands by difficulty, turn the board by how
// often it was beaten and rebuild every band's curve. The board controller's first refresh then already
// sees the final colours and hidden flags.
//
// It also keeps the data and the operations of the authoring-time colour assignment (colour trackers,
// bands ordered by how deeply they are covered); play never calls those.
#pragma once

#include <cstdint>
#include <vector>

#include "boardprep/ElasticColorDataAssignedTracker.h"
#include "boardprep/ElasticsBlockingData.h"
#include "boardprep/HiddenPercentageByDifficulty.h"
#include "boardprep/LevelDifficulty.h"
#include "boardprep/PrefabElasticsGroupColorChanger.h"
#include "boardprep/PrefabLevelRotator.h"
#include "platform/core/Component.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticData.h"
#include "puzzle/ElasticDatasProvider.h"

class EditorPrefabColorAssign : public Behaviour {
  public:
    // The board's rotator and colour groups.
    Ref<PrefabLevelRotator> levelRotator;
    Ref<PrefabElasticsGroupColorChanger> colorChanger;
    // The board's difficulty, which picks its row of hiddenSettings.
    LevelDifficulty difficulty = LevelDifficulty::Easy;
    // Whether the board gets hidden bands at all.
    bool haveHidden = false;
    // Shares of bands to hide, by difficulty; the first row of the board's difficulty counts.
    std::vector<HiddenPercentageByDifficulty> hiddenSettings;
    // Authoring: palettes and the number of colours of the colour assignment.
    Ref<ElasticDatasProvider> elasticDatasProvider;
    int32_t amountOfColors = 0;
    // Every band of the board, in authored order; empty entries are dropped at creation.
    std::vector<Ref<Elastic>> allElastics;
    // Authoring: the bands grouped by covering count, ascending, so the last entry is the deepest.
    std::vector<ElasticsBlockingData> datas;
    // Authoring: the colours to hand out.
    std::vector<Ref<ElasticData>> allColorDatas;

    // Wakes after the board's bands and their colliders (order 0), so the covering probes see them.
    int ExecutionOrder() const override { return 1; }
    // Prepares the board: colours, hidden bands, rotation, curves, in that order.
    void Awake() override;

    // Clears every band's hidden flag, then hides round-half-even(share × bands) covered bands picked at
    // random, the share drawn from the board's row (0 without one). Stops early when no covered band is
    // left. The given list is not changed.
    void AssignHiddens(const std::vector<Ref<Elastic>>& bands);
    // Shuffles the list in place and returns its first band that another band lies on; null, with a
    // message, when there is none.
    Elastic* GrabRandomNotPlayableElastic(std::vector<Ref<Elastic>>& bands);

    // Authoring: 1 for Easy, 2 for Medium, 3 for Hard, 0 for anything else.
    int32_t GetTargetIndexesDependingOnDifficulty() const;
    // Authoring: orders entries by amount, ascending (negative, zero or positive, as a comparison does).
    static int32_t SortByAmount(const ElasticsBlockingData& a, const ElasticsBlockingData& b);
    // Authoring: trackers for colours taken one after another from startingIndex of allColorDatas,
    // wrapping to the start. colorsAmount is lowered until three bands per colour fit the bands still to
    // colour; empty when no count does (the bands are not a multiple of three, or none).
    std::vector<ElasticColorDataAssignedTracker> GetTrackersData(int32_t startingIndex, int32_t colorsAmount,
                                                                 int32_t elasticsMissingAssignAmount);
    // Authoring: the first tracker with 0 bands assigned, else with 1, else with 2; null, with a message,
    // when every tracker has 3 or more.
    ElasticColorDataAssignedTracker* GetRandomAvailableColor(
        std::vector<ElasticColorDataAssignedTracker>& trackers);
    // Authoring: the first band not yet assigned, walking datas from the deepest entry; null, with a
    // message, when there is none.
    Elastic* GetDeepestElastic(const std::vector<Ref<Elastic>>& elasticsAssigned);

    void Fields(FieldVisitor& v) override;
};
