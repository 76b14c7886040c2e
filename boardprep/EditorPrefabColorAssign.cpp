/*
 * Prepares a newly created board by running its helpers in a fixed order and picking covered bands
 * at random to be hidden. Awake owns that path: it cleans allElastics, which the hiding and curve
 * steps then work from, and a missing helper only skips its own step. The other operations share
 * allColorDatas and datas instead: GetTrackersData makes the trackers that GetRandomAvailableColor
 * chooses from, and GetDeepestElastic relies on datas being sorted in the order SortByAmount
 * defines.
 */
#include "boardprep/EditorPrefabColorAssign.h"

#include <algorithm>
#include <cmath>

#include "kit/DebugsController.h"
#include "kit/ListExtensions.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/CurvedLineRenderer.h"
#include "puzzle/ElasticManager.h"
#include "puzzle/ElasticTypeDatas.h"

using Vek::ListExtensions;
using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

REGISTER_COMPONENT(EditorPrefabColorAssign);

namespace {
// Nearest integer of a single-precision product; exact halves go to the even neighbour (2.5 → 2, 3.5 → 4).
// Nothing below zero (or not a number); at most limit, so an oversized share cannot overflow the count.
int RoundHalfToEven(float value, int limit) {
    if (!(value > 0.0f)) return 0;
    if (value > static_cast<float>(limit)) return limit;
    const float below = std::floor(value);
    const float rest = value - below;
    float rounded = below;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(below, 2.0f) != 0.0f)) rounded = below + 1.0f;
    return static_cast<int>(rounded);
}

void DropEmpty(std::vector<Ref<Elastic>>& bands) {
    std::erase_if(bands, [](const Ref<Elastic>& band) { return !band; });
}
}  // namespace

void EditorPrefabColorAssign::Awake() {
    // Empty entries would stop the preparation half-way; the board controller drops them too.
    DropEmpty(allElastics);
    if (colorChanger) colorChanger->ShuffleColors();
    // Runs before Rotate, so the covering checks see the board as it was created, not yet turned
    // by the stored count.
    if (haveHidden) AssignHiddens(allElastics);
    if (levelRotator) levelRotator->Rotate();
    for (const Ref<Elastic>& band : allElastics) {
        if (!band || !band->elasticManager) continue;
        if (CurvedLineRenderer* curve = band->elasticManager->curvedLineRenderer.TryGet())
            curve->EditorSetup();
    }
}

void EditorPrefabColorAssign::AssignHiddens(const std::vector<Ref<Elastic>>& bands) {
    // A copy, because the picks below shuffle and shrink the list, while allElastics has to keep
    // its authored order.
    std::vector<Ref<Elastic>> candidates = bands;
    DropEmpty(candidates);
    // Cleared before the row lookup, so a board without a matching row, or with a share of 0, ends
    // with no hidden band in the list.
    for (const Ref<Elastic>& band : candidates) band->isHidden = false;

    float share = 0.0f;
    for (const HiddenPercentageByDifficulty& row : hiddenSettings) {
        if (row.difficulty != difficulty) continue;
        share = row.GetRandomPercentage();
        break;
    }
    // One more than the bands: a share above 1 still ends with the failed pick it would have.
    const int count = static_cast<int>(candidates.size());
    // With 5 bands a share of 0.5 gives 2.5 and hides 2. A share of 1.5 on 4 bands gives 6, capped
    // to 5: at most four picks can succeed, and the fifth finds the list empty and ends the loop
    // with the message.
    const int toHide = RoundHalfToEven(share * static_cast<float>(count), count + 1);

    for (int i = 0; i < toHide; ++i) {
        Elastic* picked = GrabRandomNotPlayableElastic(candidates);
        if (!picked) return;
        // Taken out so that a band cannot be picked twice. The search cannot miss, since picked
        // comes from this same list; erasing at end() would be undefined.
        candidates.erase(std::find(candidates.begin(), candidates.end(), picked));
        picked->isHidden = true;
    }
}

Elastic* EditorPrefabColorAssign::GrabRandomNotPlayableElastic(std::vector<Ref<Elastic>>& bands) {
    ListExtensions::Shuffle(bands);
    for (const Ref<Elastic>& band : bands)
        if (band && band->HasElasticsOnTop()) return band.Get();
    DebugsController::Send(this,
                           "Couldnt find Not Playable elastic. Stopping process of assigning hiddens...",
                           DebugType::Normal);
    return nullptr;
}

int32_t EditorPrefabColorAssign::GetTargetIndexesDependingOnDifficulty() const {
    switch (difficulty) {
        case LevelDifficulty::Easy:
            return 1;
        case LevelDifficulty::Medium:
            return 2;
        case LevelDifficulty::Hard:
            return 3;
    }
    return 0;
}

// Compares rather than subtracts, since the difference of two int32_t values can overflow.
int32_t EditorPrefabColorAssign::SortByAmount(const ElasticsBlockingData& a, const ElasticsBlockingData& b) {
    return a.amount < b.amount ? -1 : (a.amount > b.amount ? 1 : 0);
}

std::vector<ElasticColorDataAssignedTracker> EditorPrefabColorAssign::GetTrackersData(
    int32_t startingIndex, int32_t colorsAmount, int32_t elasticsMissingAssignAmount) {
    std::vector<ElasticColorDataAssignedTracker> trackers;
    // In 64 bits: three times a large count must not overflow.
    auto bandsFor = [](int32_t colours) { return 3 * static_cast<int64_t>(colours); };
    // With 4 colours and 9 bands left, 12 exceeds 9, so the count drops to 3. With 7 bands left,
    // 12, 9, 6 and 3 all miss and the result is empty. With 14 left, 12 fits and the 4 colours
    // stand.
    if (elasticsMissingAssignAmount < bandsFor(colorsAmount)) {
        while (colorsAmount > 0 && bandsFor(colorsAmount) != elasticsMissingAssignAmount) --colorsAmount;
        if (colorsAmount <= 0) return trackers;
    }
    // No colours to take from: nothing to track.
    if (allColorDatas.empty()) return trackers;

    const auto last = static_cast<int32_t>(allColorDatas.size()) - 1;
    for (int32_t i = 0; i < colorsAmount; ++i) {
        // With 3 colours in the list and a start of 2, four trackers get colours 2, 0, 1, 2: a
        // repeated colour has a separate tracker with its own count.
        if (startingIndex > last || startingIndex < 0) startingIndex = 0;
        ElasticColorDataAssignedTracker tracker;
        tracker.data = allColorDatas[static_cast<size_t>(startingIndex)];
        DebugsController::Send(this, "Added " + ToString(tracker.data.TryGet()) + " to a new tracker.",
                               DebugType::Normal);
        trackers.push_back(std::move(tracker));
        ++startingIndex;
    }
    return trackers;
}

ElasticColorDataAssignedTracker* EditorPrefabColorAssign::GetRandomAvailableColor(
    std::vector<ElasticColorDataAssignedTracker>& trackers) {
    // No chance is involved: one pass per count, lowest first, so counts of 1, 0, 2 yield the
    // second tracker. The limit 3 matches the three bands per colour in GetTrackersData. The
    // returned pointer leads into trackers and is invalid once that vector reallocates.
    for (int32_t assigned = 0; assigned < 3; ++assigned)
        for (ElasticColorDataAssignedTracker& tracker : trackers)
            if (tracker.amountAssigned == assigned) return &tracker;
    DebugsController::Send(this, "All trackers were full. Returning null", DebugType::Normal);
    return nullptr;
}

Elastic* EditorPrefabColorAssign::GetDeepestElastic(const std::vector<Ref<Elastic>>& elasticsAssigned) {
    for (auto entry = datas.rbegin(); entry != datas.rend(); ++entry) {
        for (const Ref<Elastic>& band : entry->elasticsMatchingAmount) {
            if (!band) continue;
            if (std::find(elasticsAssigned.begin(), elasticsAssigned.end(), band) == elasticsAssigned.end())
                return band.Get();
        }
    }
    DebugsController::Send(this, "Failed to get DeepestElastic", DebugType::Normal);
    return nullptr;
}

void EditorPrefabColorAssign::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("levelRotator", levelRotator);
    v("colorChanger", colorChanger);
    v("difficulty", difficulty);
    v("haveHidden", haveHidden);
    v("hiddenSettings", hiddenSettings);
    v("elasticDatasProvider", elasticDatasProvider);
    v("amountOfColors", amountOfColors, FieldRange{0, ElasticTypeDatas::MaxColours});
    v("allElastics", allElastics);
    v("datas", datas);
    v("allColorDatas", allColorDatas);
}
