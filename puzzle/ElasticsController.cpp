/*
 * Runs the rack: a row of slots, each pairing a nail with a taken band and its hanging copy. A
 * selected band is placed next to its colour or in the first free slot, and then CheckMatch looks
 * for threes. A three is first claimed in pendingMatches for a pause, then its slots are marked as
 * playing, and FinishedMatchAnimation empties them and closes the gaps. Bands change slots at
 * several of these stages, so code that waits has to find them again by band or copy, never by
 * slot index. Undo can withdraw a band at any stage and calls off a claim that included it.
 */
#include "puzzle/ElasticsController.h"

#include <algorithm>

#include "device/SoundManager.h"
#include "kit/AnimatorExtensions.h"
#include "kit/DebugsController.h"
#include "kit/DelayExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticLiftOff.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/PrefabController.h"

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

REGISTER_COMPONENT(ElasticsController);

namespace {
// Three copies of one colour match.
constexpr int MatchSize = 3;

// Colours are compared by asset identity. An empty slot holds no colour, so it does not match even
// when data is null.
bool HoldsColour(const NailElasticLink& link, const ElasticData* data) {
    return link.elastic && link.elastic->data.Raw() == data;
}
}  // namespace

// ---- Slot table and queries ----

void ElasticsController::Start() {
    // The slots must exist before the listeners are added, since a selection looks for its place
    // in links.
    PopulateLinks();
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) {
        // Listeners hold the rack by Ref: a rack that is gone (a removed duplicate) is skipped, not called.
        Ref<ElasticsController> self(this);
        events->AddSelectionStep(GameEventsProvider::Step::Rack, [self](Elastic* e) {
            if (self) self->ElasticWasSelected(e);
        });
        events->AddUndoStep(GameEventsProvider::Step::Rack, [self](Elastic* e) {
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

void ElasticsController::PopulateLinks() {
    // The nails are taken in reverse: spawned as a, b, c they become slots c, b, a. The links are
    // appended without clearing the list, so a second call would add every nail again.
    for (auto it = nailsSpawned.rbegin(); it != nailsSpawned.rend(); ++it) {
        NailElasticLink link;
        link.nail = *it;
        links.push_back(link);
    }
    // The row as the scene lays it out; added nails continue it.
    std::vector<Vector3> at;
    for (const NailElasticLink& link : links)
        if (link.nail) at.push_back(transform()->InverseTransformPoint(link.nail->transform()->position()));
    // The centre is the mean of the nail positions and the step is the distance from first to last
    // divided by the gaps: nails at x = -2, 0 and 2 give centre 0 and step 2. With fewer than two
    // nails there is no gap to measure, so the spacing factor is used along x. Both are in the
    // rack's local space, as LayOutRow expects.
    rowCentre_ = Vector3::zero();
    for (const Vector3& p : at) rowCentre_ = rowCentre_ + p / static_cast<float>(at.size());
    rowStep_ = at.size() >= 2 ? (at.back() - at.front()) / static_cast<float>(at.size() - 1)
                              : Vector3{spacingBetweenNailsFactor, 0, 0};
}

bool ElasticsController::IsFull() {
    // A slot whose match animation is playing still holds its band and therefore counts as taken
    // here; CheckMatch excludes that case separately.
    for (const NailElasticLink& link : links)
        if (!link.elastic) return false;
    DebugsController::Send(this, "No empty spaces are available!", DebugType::Normal);
    return true;
}

bool ElasticsController::HasFreeSlot() const {
    return std::any_of(links.begin(), links.end(), [](const NailElasticLink& link) { return link.IsFree(); });
}

bool ElasticsController::NotPlayingAnyMatchAnimation() {
    for (const NailElasticLink& link : links)
        if (link.playingMatchAnimation) return false;
    DebugsController::Send(this, "No match animations are being played!", DebugType::Normal);
    return true;
}

NailElasticLink* ElasticsController::GetNextFreeNailLink() {
    // The pointer refers into links, so it must not be kept across a call that adds slots.
    for (NailElasticLink& link : links)
        if (link.IsFree()) return &link;
    DebugsController::Send(this, "There is no available nails.", DebugType::Normal);
    return nullptr;
}

NailElasticLink* ElasticsController::SmallestIndexLink(int maxIndex) {
    // maxIndex itself is excluded, so AdjustPositions can pass a band's own index and get only
    // slots to its left.
    int end = std::min(maxIndex, static_cast<int>(links.size()));
    for (int i = 0; i < end; ++i)
        if (links[i].IsFree()) return &links[i];
    DebugsController::Send(this, "There was no smaller indexes available to adjust position.",
                           DebugType::Normal);
    return nullptr;
}

void ElasticsController::SpawnNewNails(int amount) {
    // A slot needs a nail to hang its copy on; without the template there is nothing to add.
    if (!nailPrefab || amount <= 0) return;
    for (int i = 0; i < amount; ++i) {
        Nail* nail = Instantiate(nailPrefab.Get(), Vector3::zero(), Quaternion::identity(),
                                 bottomNailsParent.TryGet());
        if (!nail) continue;
        // The nail joins both lists at the end, so existing slots keep their index and their
        // contents.
        nailsSpawned.push_back(nail);
        NailElasticLink link;
        link.nail = nail;
        links.push_back(link);
    }
    // Done once after the loop, because the place of every slot depends on the final number of
    // slots. The nails are created at the origin and get their real position only here.
    LayOutRow();
}

void ElasticsController::LayOutRow() {
    const auto n = static_cast<float>(links.size());
    Vector3 step = rowStep_;
    const float width = step.magnitude() * (n - 1);
    // Squeezes the step so that the outer nails just fit: 7 slots at step 1 span 6, and a limit of
    // 5 scales the step to 5/6. A limit of 0 or less means no limit.
    if (maxRowWidth > 0 && width > maxRowWidth) step = step * (maxRowWidth / width);
    for (size_t i = 0; i < links.size(); ++i) {
        if (!links[i].nail) continue;
        // Offsets are counted from the middle, so the row grows evenly to both sides. With 4 slots
        // they are -1.5, -0.5, 0.5 and 1.5 steps.
        Vector3 local = rowCentre_ + step * (static_cast<float>(i) - (n - 1) * 0.5f);
        links[i].nail->transform()->SetPosition(transform()->TransformPoint(local));
        // The hanging copy has to follow its nail to the new place.
        links[i].RepositionHanging();
    }
}

void ElasticsController::ShowFull() {
    for (const NailElasticLink& link : links)
        if (link.nail && link.nail->anim)
            Vek::AnimatorExtensions::ResetAndSetTrigger(*link.nail->anim, fullTrigger);
}

// ---- Placement ----

void ElasticsController::ElasticWasSelected(Elastic* elastic) {
    if (!elastic) return;
    // A place right after the same colour is preferred, which keeps equal copies together. This
    // call may already shift other bands to the right to open that place.
    NailElasticLink* slot = GetNextMatchingNail(elastic->data.TryGet());
    if (!slot) slot = GetNextFreeNailLink();
    if (!slot) {
        // The tap guard asks HasFreeSlot, so a playable band never gets here; should one anyway, the tap is
        // refused: the band goes back on the board (its recorded move forgotten, nothing charged) rather
        // than vanishing from the level for good.
        Debug::LogError("ElasticsController: no slot for a selected band; it goes back on the board");
        elastic->Undo();
        return;
    }
    Vector3 at = slot->nail ? slot->nail->transform()->position() : Vector3::zero();
    HangingElastic* copy =
        hangingElasticPrefab ? Instantiate(hangingElasticPrefab.Get(), at, Quaternion::identity()) : nullptr;
    // Without a template the slot has no copy but is still taken, since occupancy and matching go
    // by the band.
    slot->hangingElastic = copy;
    if (copy) {
        // The copy flies from where the band lay, so the player sees where it went.
        // It sets off once the band has risen off the board.
        const float wait = elastic->liftOff ? elastic->liftOff->LiftLeft() : 0.0f;
        copy->FlyFrom(elastic->MiddlePoint(), slot->nail ? slot->nail->transform() : nullptr, wait);
        copy->Setup(elastic->data.TryGet());
    }
    // The band must be in its slot before CheckMatch, or the copy that completes a three would not
    // be counted.
    slot->elastic = elastic;
    CheckMatch();
}

NailElasticLink* ElasticsController::GetNextMatchingNail(const ElasticData* data) {
    // Becomes true once a copy of this colour has been passed; the next slot that is not part of
    // the run is the one wanted. For A A B _ and a new A that is slot 2: B moves to slot 3 and
    // slot 2 is returned empty.
    bool afterRun = false;
    for (size_t i = 0;; ++i) {
        // Reached when the colour is absent or its run extends to the last slot. The caller then
        // falls back to the first free slot.
        if (i >= links.size()) {
            DebugsController::Send(this,
                                   "There is no nails with Elastics matching the data: " + ToString(data),
                                   DebugType::Normal);
            return nullptr;
        }
        NailElasticLink& link = links[i];
        // Copies already playing their match are about to leave, so a new copy is not lined up
        // with them.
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

void ElasticsController::MoveAllForward(int startingIndex) {
    // Goes from right to left so that each band moves into a slot that has just been vacated. With
    // A A B C _ and start 2, C goes to slot 4, then B to slot 3, and slot 2 is left empty. The
    // last slot must be free when the slot before it is taken, since the receiver's contents are
    // replaced.
    for (int a = static_cast<int>(links.size()) - 1; a > startingIndex; --a) {
        NailElasticLink& giver = links[a - 1];
        NailElasticLink& receiver = links[a];
        // An empty giver leaves its receiver as it is, so a gap in the row absorbs the shift.
        if (!giver.elastic) continue;
        if (giver.hangingElastic) SwapHangingElastics(giver, receiver);
        receiver.elastic = giver.elastic;
        giver.elastic = nullptr;
    }
}

void ElasticsController::SwapHangingElastics(NailElasticLink& whoHasElastic,
                                             NailElasticLink& whoDoesntHaveElastic) {
    // A one-way move despite the name: the receiver's former copy is not handed back, so the
    // receiver must have none that is still needed.
    whoDoesntHaveElastic.hangingElastic = whoHasElastic.hangingElastic;
    whoHasElastic.hangingElastic = nullptr;
    whoDoesntHaveElastic.RepositionHanging();
    // The playing mark travels with the copy. Left behind, it would block an emptied slot, while
    // the moved band would be counted towards a new match.
    if (whoHasElastic.playingMatchAnimation) {
        whoDoesntHaveElastic.playingMatchAnimation = true;
        whoHasElastic.playingMatchAnimation = false;
    }
}

// ---- Matching and clearing ----

void ElasticsController::CheckMatch() {
    // A match that has just started will free slots, so a full row is not yet a loss.
    if (StartCompleteMatches()) return;
    // A match in its pause is as good as playing: its three slots are about to free.
    if (IsFull() && NotPlayingAnyMatchAnimation() && NoMatchPending())
        if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) events->PlayerBoardIsFull();
}

bool ElasticsController::IsClaimed(const NailElasticLink& link) const {
    if (!link.elastic) return false;
    // Claims are looked up by band because compaction may move it to another slot during the
    // pause.
    for (const auto& match : pendingMatches)
        if (std::find(match->bands.begin(), match->bands.end(), link.elastic) != match->bands.end())
            return true;
    return false;
}

bool ElasticsController::StartCompleteMatches() {
    bool started = false;
    // Each colour is examined once per call, however many slots show it.
    std::vector<const ElasticData*> tested;
    for (const NailElasticLink& link : links) {
        if (!link.elastic || link.playingMatchAnimation || IsClaimed(link)) continue;
        const ElasticData* data = link.elastic->data.Raw();
        if (std::find(tested.begin(), tested.end(), data) != tested.end()) continue;
        tested.push_back(data);
        // A colour may hold two threes at once (a called-off match beside new copies).
        while (CheckDataMatch(data)) {
            auto match = std::make_shared<PendingMatch>();
            match->colour = link.elastic->data;
            // Takes the first three unclaimed copies from the left; any further ones stay
            // available for another match.
            for (const NailElasticLink& member : links)
                if (static_cast<int>(match->bands.size()) < MatchSize && HoldsColour(member, data) &&
                    !member.playingMatchAnimation && !IsClaimed(member))
                    match->bands.push_back(member.elastic);
            // The claim has to be recorded before the loop condition runs again, because
            // CheckDataMatch skips claimed copies and the loop ends only through that. Five copies
            // give one match with 2 left over; six give two matches.
            pendingMatches.push_back(match);
            ClearMatchingElastics(match);
            started = true;
        }
    }
    return started;
}

bool ElasticsController::CheckDataMatch(const ElasticData* data) {
    int count = 0;
    // Copies that are claimed or already playing belong to another three and must not be counted
    // twice.
    for (const NailElasticLink& link : links)
        if (HoldsColour(link, data) && !link.playingMatchAnimation && !IsClaimed(link)) ++count;
    if (count < MatchSize) return false;
    DebugsController::Send(this, "Found a match with data: " + ToString(data), DebugType::Normal);
    return true;
}

// The match is passed by value as a shared pointer, so the routine keeps it alive even after it
// has been removed from pendingMatches.
Async ElasticsController::ClearMatchingElastics(std::shared_ptr<PendingMatch> match) {
    // The routine runs on its own clock; should the rack go with its scene during a pause, it stops there.
    Ref<ElasticsController> self(this);
    DebugsController::Send(this, "Clear Matching Data: " + ToString(match->colour.TryGet()),
                           DebugType::Normal);
    co_await Vek::DelayExtensions::Seconds(delayBeforeMatchFeedback);
    if (!self) co_return;
    // Ends the claim; the playing marks set below take over without a pause in between, so the
    // copies are not free for another match at any moment. If an undo has already removed the
    // entry, this does nothing.
    std::erase(pendingMatches, match);
    if (match->calledOff) co_return;
    SoundManager::Play(GameSound::Match);

    // Exactly the claimed copies, wherever compaction has moved them, highest slot first.
    std::vector<Ref<HangingElastic>> collected;
    for (int i = static_cast<int>(links.size()) - 1; i >= 0; --i) {
        NailElasticLink& link = links[i];
        if (!link.elastic || link.playingMatchAnimation) continue;
        if (std::find(match->bands.begin(), match->bands.end(), link.elastic) == match->bands.end()) continue;
        // Band and copy are held separately from the slot, because the animation loop below waits
        // between copies and the slots may have changed by then.
        Ref<Elastic> band = link.elastic;
        Ref<HangingElastic> copy = link.hangingElastic;
        // Marked before the event goes out, so listeners that query the rack already see this slot
        // as playing.
        link.playingMatchAnimation = true;
        collected.push_back(copy);
        if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet())
            events->ElasticWasCleared(band.Get());
        // A listener may have destroyed the rack, in which case links must not be touched again.
        if (!self) co_return;
    }

    const ElasticData* colour = match->colour.Raw();
    // Works from the collected copies rather than the slots. A copy destroyed by an undo in the
    // meantime is skipped, but its delay still passes, so the rhythm of the others is unchanged.
    for (const Ref<HangingElastic>& copy : collected) {
        const ElasticData* shown = copy && copy->data ? copy->data.Raw() : colour;
        DebugsController::Send(this, "Called Match animation of HangingElastic with data: " + ToString(shown),
                               DebugType::Normal);
        if (copy) copy->PlayMatchAnimation();
        co_await Vek::DelayExtensions::Seconds(delayBetweenMatchAnimations);
        if (!self) co_return;
    }
    // This wait follows the delay after the last copy: for three copies, compaction comes three
    // delays plus matchAnimationDuration after the first animation starts.
    co_await Vek::DelayExtensions::Seconds(matchAnimationDuration);
    if (!self) co_return;
    AdjustPositions();
}

Async ElasticsController::IncreaseElasticsClearedCounter() {
    Ref<ElasticsController> self(this);
    ++currentNumberofElasticsCleared;
    // Tests for equality, so the callback is started only by the clear that reaches the board's
    // total: with 9 bands the ninth starts it, and a later one would not start it again.
    if (currentNumberofElasticsCleared != maxNumberOfElastics) co_return;
    co_await Vek::DelayExtensions::Seconds(delayBeforeAllClearCallback);
    if (!self) co_return;
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) events->AllElasticsWereCleared();
}

void ElasticsController::FinishedMatchAnimation(HangingElastic* hangingElastic) {
    for (NailElasticLink& link : links) {
        // Searches by copy, since the slot may have changed while the animation ran.
        if (link.hangingElastic.Raw() != hangingElastic) continue;
        DebugsController::Send(this, "Clearing link after match animation...", DebugType::Normal);
        // All three fields are reset together; a playing mark left on an empty slot would keep
        // NotPlayingAnyMatchAnimation false.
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
    // Slot 0 has nothing to its left, so the walk starts at 1. Going left to right into the lowest
    // free slot keeps the order: _ _ _ B C becomes B C _ _ _, with B moved first and C after it.
    for (size_t i = 1; i < links.size(); ++i) {
        if (!links[i].elastic) continue;
        NailElasticLink* target = SmallestIndexLink(static_cast<int>(i));
        if (!target) continue;
        NailElasticLink& source = links[i];
        // The copy is moved first, together with its playing mark; the band follows below whether
        // or not there is a copy.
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
    // Remembered until the end, because a new search for threes makes sense only after the band
    // has left its slot. If four copies were present and a claimed one is taken back, the
    // remaining three form a new match with its own full pause.
    bool calledOff = false;
    for (NailElasticLink& link : links) {
        // The second test skips empty slots, which would otherwise match a null argument.
        if (link.elastic.Raw() != elastic || !link.elastic) continue;
        // A three that lost a copy is no match: its other two wait, unclaimed, for a third.
        for (auto it = pendingMatches.begin(); it != pendingMatches.end(); ++it)
            if (std::find((*it)->bands.begin(), (*it)->bands.end(), link.elastic) != (*it)->bands.end()) {
                (*it)->calledOff = true;
                // Erasing invalidates the iterator, so the loop is left at once. That is enough,
                // as a band is claimed by at most one match. The waiting routine still holds the
                // match and stops when it finds it called off.
                pendingMatches.erase(it);
                calledOff = true;
                break;
            }
        // Cleared only after the claims have been searched, because that search uses this
        // reference.
        link.elastic = nullptr;
        if (link.hangingElastic) Destroy(link.hangingElastic->gameObject());
        link.hangingElastic = nullptr;
        // The copy is gone, so no match animation will ever free this slot.
        link.playingMatchAnimation = false;
        break;
    }
    // Closes the gap, so that the other bands again stand without a hole between them.
    AdjustPositions();
    // The released copies may complete a three with others of their colour.
    if (calledOff) StartCompleteMatches();
}

// Besides the settings, this visits running state such as the slots and the cleared counter. The
// nail count, the spawned nails and the slots share the limit MaxNails.
void ElasticsController::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("nailPrefab", nailPrefab);
    v("nailsAmount", nailsAmount, FieldRange{0, MaxNails});
    v("nailsParent", nailsParent);
    v("bottomNailsParent", bottomNailsParent);
    v("spacingBetweenNailsFactor", spacingBetweenNailsFactor);
    v("maxRowWidth", maxRowWidth, Ranges::NotNegative);
    v("fullTrigger", fullTrigger);
    v("nailsSpawned", nailsSpawned, FieldRange{0, MaxNails});
    v("links", links, FieldRange{0, MaxNails});
    v("elasticDatasProvider", elasticDatasProvider);
    v("hangingElasticPrefab", hangingElasticPrefab);
    v("delayBeforeAllClearCallback", delayBeforeAllClearCallback, Ranges::Seconds);
    v("delayBeforeMatchFeedback", delayBeforeMatchFeedback, Ranges::Seconds);
    v("delayBetweenMatchAnimations", delayBetweenMatchAnimations, Ranges::Seconds);
    v("matchAnimationDuration", matchAnimationDuration, Ranges::Seconds);
    v("maxNumberOfElastics", maxNumberOfElastics, Ranges::NotNegative);
    v("currentNumberofElasticsCleared", currentNumberofElasticsCleared, Ranges::NotNegative);
}
