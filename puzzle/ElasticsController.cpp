/*
 * Drives the rack from gameplay events: Start builds the slots and subscribes, and selections,
 * undos and finished animations then arrive through the listeners. A selected band gets a slot and
 * a copy, after which CheckMatch starts a clearing routine or announces a full rack. That routine
 * only flags slots; FinishedMatchAnimation empties them, and AdjustPositions closes the gaps. The
 * methods share links, whose contents can move during the routine's pauses.
 */
#include "puzzle/ElasticsController.h"

#include <algorithm>

#include "kit/DebugsController.h"
#include "kit/DelayExtensions.h"
#include "platform/Engine.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"
#include "puzzle/Elastic.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/PrefabController.h"

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

REGISTER_COMPONENT(ElasticsController);

namespace {
// Three copies of one colour match.
constexpr int MatchSize = 3;

bool HoldsColour(const NailElasticLink& link, const ElasticData* data) {
    return link.elastic && link.elastic->data.Raw() == data;
}
}  // namespace

// ---- Slot table and queries ----

void ElasticsController::Start() {
    PopulateLinks();
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) {
        // Listeners hold the rack by Ref: a rack that is gone (a removed duplicate) is skipped, not called.
        Ref<ElasticsController> self(this);
        events->OnElasticSelected.AddListener([self](Elastic* e) {
            if (self) self->ElasticWasSelected(e);
        });
        events->OnElasticUndo.AddListener([self](Elastic* e) {
            if (self) self->ElasticUndo(e);
        });
        events->OnHangingElasticMatchAnimationFinished.AddListener([self](HangingElastic* copy) {
            if (self) self->FinishedMatchAnimation(copy);
        });
        events->OnElasticCleared.AddListener([self](Elastic*) {
            if (self) self->IncreaseElasticsClearedCounter();
        });
    }
    if (PrefabController* board = PrefabController::Instance.TryGet())
        maxNumberOfElastics = static_cast<int>(board->prefabElastics.size());
}

// Walks the nails backwards, so nails A, B, C give slots C, B, A. It appends to whatever links
// already holds, so a second call would list every nail twice.
void ElasticsController::PopulateLinks() {
    for (auto it = nailsSpawned.rbegin(); it != nailsSpawned.rend(); ++it) {
        NailElasticLink link;
        link.nail = *it;
        links.push_back(link);
    }
}

bool ElasticsController::IsFull() {
    for (const NailElasticLink& link : links)
        if (!link.elastic) return false;
    DebugsController::Send(this, "No empty spaces are available!", DebugType::Normal);
    return true;
}

bool ElasticsController::NotPlayingAnyMatchAnimation() {
    for (const NailElasticLink& link : links)
        if (link.playingMatchAnimation) return false;
    DebugsController::Send(this, "No match animations are being played!", DebugType::Normal);
    return true;
}

NailElasticLink* ElasticsController::GetNextFreeNailLink() {
    for (NailElasticLink& link : links)
        if (link.IsFree()) return &link;
    DebugsController::Send(this, "There is no available nails.", DebugType::Normal);
    return nullptr;
}

NailElasticLink* ElasticsController::SmallestIndexLink(int maxIndex) {
    int end = std::min(maxIndex, static_cast<int>(links.size()));
    for (int i = 0; i < end; ++i)
        if (links[i].IsFree()) return &links[i];
    DebugsController::Send(this, "There was no smaller indexes available to adjust position.",
                           DebugType::Normal);
    return nullptr;
}

void ElasticsController::SpawnNewNails(int amount) {
    // A slot needs a nail to hang its copy on; without the template there is nothing to add.
    if (!nailPrefab) return;
    for (int i = 0; i < amount; ++i) {
        Nail* nail = Instantiate(nailPrefab.Get(), Vector3::zero(), Quaternion::identity(),
                                 bottomNailsParent.TryGet());
        if (!nail) continue;
        // Centres the batch on the parent: three nails with spacing 2 land at x = -2, 0 and 2, and
        // two nails with spacing 1 at -0.5 and 0.5.
        float x =
            (static_cast<float>(i) - static_cast<float>(amount) * 0.5f + 0.5f) * spacingBetweenNailsFactor;
        nail->transform()->SetLocalPosition({x, 0, 0});
        nailsSpawned.push_back(nail);
        NailElasticLink link;
        link.nail = nail;
        links.push_back(link);
    }
}

// ---- Placement ----

void ElasticsController::ElasticWasSelected(Elastic* elastic) {
    if (!elastic) return;
    // A place beside its own colour comes first. The first free slot is the fallback when the
    // colour has no run, or when its run ends at the last slot.
    NailElasticLink* slot = GetNextMatchingNail(elastic->data.TryGet());
    if (!slot) slot = GetNextFreeNailLink();
    if (!slot) {
        // The tap guard keeps this from happening; should it anyway, the band goes back on the board
        // rather than vanishing from the level for good.
        elastic->Undo();
        return;
    }
    Vector3 at = slot->nail ? slot->nail->transform()->position() : Vector3::zero();
    HangingElastic* copy =
        hangingElasticPrefab ? Instantiate(hangingElasticPrefab.Get(), at, Quaternion::identity()) : nullptr;
    slot->hangingElastic = copy;
    if (copy) copy->Setup(elastic->data.TryGet());
    slot->elastic = elastic;
    CheckMatch();
}

// With slots Red, Red, Blue, free and a Red band, slots 0 and 1 set afterRun; slot 2 holds Blue,
// so Blue moves to slot 3 and slot 2 is returned for the new band. Copies being cleared do not
// count towards a run, but they can be shifted.
NailElasticLink* ElasticsController::GetNextMatchingNail(const ElasticData* data) {
    bool afterRun = false;
    for (size_t i = 0;; ++i) {
        if (i >= links.size()) {
            DebugsController::Send(this,
                                   "There is no nails with Elastics matching the data: " + ToString(data),
                                   DebugType::Normal);
            return nullptr;
        }
        NailElasticLink& link = links[i];
        if (HoldsColour(link, data) && !link.playingMatchAnimation) {
            afterRun = true;
            continue;
        }
        if (afterRun) {
            if (link.elastic) MoveAllForward(static_cast<int>(i));
            return &link;
        }
    }
}

// Works from the top down, so each slot's contents have moved on before the slot below is copied
// into it. The last slot is written over, so it has to be free beforehand; slot startingIndex ends
// up without a band.
void ElasticsController::MoveAllForward(int startingIndex) {
    for (int a = static_cast<int>(links.size()) - 1; a > startingIndex; --a) {
        NailElasticLink& giver = links[a - 1];
        NailElasticLink& receiver = links[a];
        if (!giver.elastic) continue;
        if (giver.hangingElastic) SwapHangingElastics(giver, receiver);
        receiver.elastic = giver.elastic;
        giver.elastic = nullptr;
    }
}

// Moves one way despite the name: the receiver's old copy reference is replaced, not handed back.
// Moving the band reference is left to the caller.
void ElasticsController::SwapHangingElastics(NailElasticLink& whoHasElastic,
                                             NailElasticLink& whoDoesntHaveElastic) {
    whoDoesntHaveElastic.hangingElastic = whoHasElastic.hangingElastic;
    whoHasElastic.hangingElastic = nullptr;
    whoDoesntHaveElastic.RepositionHanging();
    // The flag travels with the copy, so the slot being cleared is still recognised after a shift
    // and the vacated one does not stay marked.
    if (whoHasElastic.playingMatchAnimation) {
        whoDoesntHaveElastic.playingMatchAnimation = true;
        whoHasElastic.playingMatchAnimation = false;
    }
}

// ---- Matching and clearing ----

void ElasticsController::CheckMatch() {
    // Colours found short of a match are remembered so that each is counted once. At most one
    // match is started per call.
    std::vector<ElasticData*> tested;
    ElasticData* match = nullptr;
    // A separate flag is needed because a null colour can be a match too.
    bool found = false;
    for (const NailElasticLink& link : links) {
        if (!link.elastic || link.playingMatchAnimation) continue;
        ElasticData* data = link.elastic->data.Raw();
        if (std::find(tested.begin(), tested.end(), data) != tested.end()) continue;
        if (CheckDataMatch(data)) {
            match = data;
            found = true;
            break;
        }
        tested.push_back(data);
    }
    if (found) {
        ClearMatchingElastics(Ref<ElasticData>(match));
        return;
    }
    // A slot being cleared is about to be freed, so a full rack is announced only when no slot is
    // flagged.
    if (IsFull() && NotPlayingAnyMatchAnimation())
        if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) events->PlayerBoardIsFull();
}

bool ElasticsController::CheckDataMatch(const ElasticData* data) {
    int count = 0;
    for (const NailElasticLink& link : links)
        if (HoldsColour(link, data) && !link.playingMatchAnimation) ++count;
    if (count < MatchSize) return false;
    DebugsController::Send(this, "Found a match with data: " + ToString(data), DebugType::Normal);
    return true;
}

// The colour is taken by value, so it stays available after CheckMatch has returned. If two
// routines run for one colour, the later one passes over slots already flagged.
Async ElasticsController::ClearMatchingElastics(Ref<ElasticData> data) {
    // The routine runs on its own clock; should the rack go with its scene during a pause, it stops there.
    Ref<ElasticsController> self(this);
    const ElasticData* colour = data.Raw();
    DebugsController::Send(this, "Clear Matching Data: " + ToString(data.TryGet()), DebugType::Normal);
    co_await Vek::DelayExtensions::Seconds(delayBeforeMatchFeedback);
    if (!self) co_return;

    // The colour is collected afresh now: a copy placed during the pause joins, an undone one is gone.
    std::vector<Ref<HangingElastic>> collected;
    // Goes from the last slot to the first, so a match in slots 0, 1 and 2 is animated in the
    // order 2, 1, 0.
    for (int i = static_cast<int>(links.size()) - 1; i >= 0; --i) {
        NailElasticLink& link = links[i];
        if (!HoldsColour(link, colour) || link.playingMatchAnimation) continue;
        bool already =
            link.hangingElastic && std::any_of(collected.begin(), collected.end(),
                                               [&](const auto& c) { return c == link.hangingElastic; });
        if (already) continue;
        // Band and copy are held locally because listeners of the event may change the slot. The
        // flag is set before the event, so anything they run already sees the slot as being
        // cleared.
        Ref<Elastic> band = link.elastic;
        Ref<HangingElastic> copy = link.hangingElastic;
        link.playingMatchAnimation = true;
        collected.push_back(copy);
        if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet())
            events->ElasticWasCleared(band.Get());
        if (!self) co_return;
    }

    for (const Ref<HangingElastic>& copy : collected) {
        const ElasticData* shown = copy && copy->data ? copy->data.Raw() : colour;
        DebugsController::Send(this, "Called Match animation of HangingElastic with data: " + ToString(shown),
                               DebugType::Normal);
        if (copy) copy->PlayMatchAnimation();
        // This pause also follows the last copy. With 0.1 seconds between starts and a duration of
        // 1, three copies are followed by compaction about 1.3 seconds after the first start.
        co_await Vek::DelayExtensions::Seconds(delayBetweenMatchAnimations);
        if (!self) co_return;
    }
    co_await Vek::DelayExtensions::Seconds(matchAnimationDuration);
    if (!self) co_return;
    // Slots are emptied by FinishedMatchAnimation, not here; this is a closing pass over whatever
    // gaps remain.
    AdjustPositions();
}

Async ElasticsController::IncreaseElasticsClearedCounter() {
    Ref<ElasticsController> self(this);
    ++currentNumberofElasticsCleared;
    // Equality means that just the band bringing the count to the maximum starts the pause; with a
    // maximum of 9 that is the ninth call.
    if (currentNumberofElasticsCleared != maxNumberOfElastics) co_return;
    co_await Vek::DelayExtensions::Seconds(delayBeforeAllClearCallback);
    if (!self) co_return;
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) events->AllElasticsWereCleared();
}

// Finds the slot by its copy rather than by colour or index, since the copy may have been shifted
// after its animation began.
void ElasticsController::FinishedMatchAnimation(HangingElastic* hangingElastic) {
    for (NailElasticLink& link : links) {
        if (link.hangingElastic.Raw() != hangingElastic) continue;
        DebugsController::Send(this, "Clearing link after match animation...", DebugType::Normal);
        link.elastic = nullptr;
        link.playingMatchAnimation = false;
        link.hangingElastic = nullptr;
        break;
    }
    AdjustPositions();
}

// ---- Compaction ----

void ElasticsController::AdjustPositions() {
    DebugsController::Send(this, "Called AdjustPositions", DebugType::Normal);
    // Rising order keeps the bands' sequence: with Red, free, Blue, Green, Blue goes to slot 1,
    // which frees slot 2 for Green. Slot 0 has nothing below it, so the loop starts at 1.
    for (size_t i = 1; i < links.size(); ++i) {
        if (!links[i].elastic) continue;
        NailElasticLink* target = SmallestIndexLink(static_cast<int>(i));
        if (!target) continue;
        NailElasticLink& source = links[i];
        if (source.hangingElastic) {
            DebugsController::Send(this, "Swapping hanging...", DebugType::Normal);
            SwapHangingElastics(source, *target);
        }
        target->elastic = source.elastic;
        source.elastic = nullptr;
        DebugsController::Send(this,
                               "Adjust position of " + ToString(target->elastic->data.TryGet()) + " elastic",
                               DebugType::Normal);
    }
}

// ---- Undo ----

void ElasticsController::ElasticUndo(Elastic* elastic) {
    for (NailElasticLink& link : links) {
        // The second test keeps a null elastic from matching an empty slot.
        if (link.elastic.Raw() != elastic || !link.elastic) continue;
        link.elastic = nullptr;
        if (link.hangingElastic) Destroy(link.hangingElastic->gameObject());
        link.hangingElastic = nullptr;
        // The copy is gone, so no match animation will ever free this slot.
        link.playingMatchAnimation = false;
        break;
    }
    AdjustPositions();
}

void ElasticsController::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("nailPrefab", nailPrefab);
    v("nailsAmount", nailsAmount);
    v("nailsParent", nailsParent);
    v("bottomNailsParent", bottomNailsParent);
    v("spacingBetweenNailsFactor", spacingBetweenNailsFactor);
    v("nailsSpawned", nailsSpawned);
    v("links", links);
    v("elasticDatasProvider", elasticDatasProvider);
    v("hangingElasticPrefab", hangingElasticPrefab);
    v("delayBeforeAllClearCallback", delayBeforeAllClearCallback);
    v("delayBeforeMatchFeedback", delayBeforeMatchFeedback);
    v("delayBetweenMatchAnimations", delayBetweenMatchAnimations);
    v("matchAnimationDuration", matchAnimationDuration);
    v("maxNumberOfElastics", maxNumberOfElastics);
    v("currentNumberofElasticsCleared", currentNumberofElasticsCleared);
}
