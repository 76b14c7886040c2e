// The holder rack: its slots (one per holder nail), placing copies of taken bands next to their colour,
// matching three of a colour, clearing them, compacting the rack, and announcing all-cleared and
// board-full.
//
// Sections: slot table and queries - placement - matching and clearing - compaction - undo.
//
// Invariant: the occupied slots always precede the free ones; a placement inserts into that order and
// every operation that frees a slot compacts the rack at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/SceneSingleton.h"
#include "platform/core/Async.h"
#include "platform/core/Transform.h"
#include "puzzle/ElasticDatasProvider.h"
#include "puzzle/HangingElastic.h"
#include "puzzle/Nail.h"
#include "puzzle/NailElasticLink.h"

class Elastic;

class ElasticsController : public Vek::SceneSingleton<ElasticsController> {
  public:
    // The most holder nails a rack may have: more do not fit across the screen.
    static constexpr int MaxNails = 16;
    // Slot table.
    // Copied for holder nails added by the extra-nail power-up.
    Ref<Nail> nailPrefab;
    int nailsAmount = 0;
    Ref<Transform> nailsParent;
    // Parent of the holder nails added at run time.
    Ref<Transform> bottomNailsParent;
    // Distance between neighbouring holder nails along the parent's local x axis, for a rack of one nail.
    float spacingBetweenNailsFactor = 0.0f;
    // Widest the row of holder nails may grow (the rack's own units) before its spacing shrinks;
    // 0: no limit.
    float maxRowWidth = 0.0f;
    // Animator trigger played on every holder nail when a tap finds the rack full.
    std::string fullTrigger;
    // The holder nails; the scene provides the initial ones, added nails are appended.
    std::vector<Ref<Nail>> nailsSpawned;
    // The slots in rack order; slot 0 is filled first.
    std::vector<NailElasticLink> links;

    // Matching and clearing.
    Ref<ElasticDatasProvider> elasticDatasProvider;
    // Copied for every band taken off the board.
    Ref<HangingElastic> hangingElasticPrefab;
    // Pause between the last band counted cleared and the all-cleared event.
    float delayBeforeAllClearCallback = 0.0f;
    // Pause between finding a match and starting to clear it.
    float delayBeforeMatchFeedback = 0.0f;
    // Pause between starting the match animations of two copies of one match.
    float delayBetweenMatchAnimations = 0.0f;
    // Pause after the last match animation of a match has started, before the rack is compacted.
    float matchAnimationDuration = 0.0f;
    // Number of bands on the board, read on the first frame.
    int maxNumberOfElastics = 0;
    // Bands counted as cleared.
    int currentNumberofElasticsCleared = 0;

    // A match found and not yet collected: the bands of the three copies it claimed when they were
    // complete. Later copies of its colour wait for a three of their own; undoing one of its bands calls
    // it off.
    struct PendingMatch {
        Ref<ElasticData> colour;
        std::vector<Ref<Elastic>> bands;
        bool calledOff = false;
    };
    // Matches in their pause before collection, oldest first.
    std::vector<std::shared_ptr<PendingMatch>> pendingMatches;

    // Builds the slots, listens to the gameplay events and reads the board's band count.
    void Start() override;

    // Slot queries. Returned slots point into `links` and stay valid until the rack grows.
    // One slot per holder nail, the last listed nail first.
    void PopulateLinks();
    // True when every slot holds a band (slots being cleared included).
    bool IsFull();
    // True when a slot can take a copy now (holds no band and is not being cleared); quiet.
    bool HasFreeSlot() const;
    // True when no slot is being cleared.
    bool NotPlayingAnyMatchAnimation();
    // True when no match waits in its pause.
    bool NoMatchPending() const { return pendingMatches.empty(); }
    // The copy in this slot belongs to a match in its pause.
    bool IsClaimed(const NailElasticLink& link) const;
    // The first free slot in rack order, or null.
    NailElasticLink* GetNextFreeNailLink();
    // The first free slot below maxIndex, or null.
    NailElasticLink* SmallestIndexLink(int maxIndex);
    // Adds amount holder nails (children of bottomNailsParent) and their slots at the end of the rack,
    // extending the row: the row keeps its centre and its order, its spacing shrinks to fit maxRowWidth.
    void SpawnNewNails(int amount);
    // Every holder nail plays fullTrigger: the answer to a tap that finds no free slot.
    void ShowFull();

    // The selection's rack step: hangs a copy of the band next to its colour and checks for a match.
    void ElasticWasSelected(Elastic* elastic);
    // The undo's rack step: takes the band's copy off the rack (calling off its pending match) and
    // compacts.
    void ElasticUndo(Elastic* elastic);
    // Listener of OnHangingElasticMatchAnimationFinished: empties the copy's slot and compacts.
    void FinishedMatchAnimation(HangingElastic* hangingElastic);

    // The slot right after the run of this colour's copies not being cleared, making room there if
    // needed; null when the colour has no such run.
    NailElasticLink* GetNextMatchingNail(const ElasticData* data);
    // Shifts the contents of slots startingIndex to second-to-last one slot up.
    void MoveAllForward(int startingIndex);
    // Moves the copy (and its match flag, when set) from one slot to another.
    void SwapHangingElastics(NailElasticLink& whoHasElastic, NailElasticLink& whoDoesntHaveElastic);
    // Moves every occupied slot's contents down into the first free slot below it.
    void AdjustPositions();
    // After a placement: starts a clear for every complete three, or announces a full rack.
    void CheckMatch();
    // Claims three copies for every colour that has three unclaimed ones and starts their clears; true
    // when it started any.
    bool StartCompleteMatches();
    // True when three or more copies of the colour hang on the rack, neither claimed nor being cleared.
    bool CheckDataMatch(const ElasticData* data);
    // Clears a match after its pause: reports each of its bands cleared, plays the copies' animations
    // one after another, then compacts. Runs on without being awaited; a match called off during the
    // pause stops there.
    Async ClearMatchingElastics(std::shared_ptr<PendingMatch> match);
    // Counts one cleared band; a pause after the count reaches the board's band count, all are cleared.
    Async IncreaseElasticsClearedCounter();

    void Fields(FieldVisitor& v) override;

  private:
    // Puts the slots' nails evenly along the row, in slot order, and their copies on them.
    void LayOutRow();

    // The row in the rack's own space, read from the scene's nails: its centre and the step from one
    // slot's nail to the next.
    Vector3 rowCentre_;
    Vector3 rowStep_;
};
