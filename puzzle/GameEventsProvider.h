// The gameplay event hub: the main moves of play, announced to whoever listens.
#pragma once

#include "kit/MulticastEvent.h"
#include "kit/SceneSingleton.h"

class Elastic;
class HangingElastic;

// One per game scene. Raising an event calls its listeners at once, in the order they were added; a
// listener that raises another event nests that event's listeners inside the first.
class GameEventsProvider : public Vek::SceneSingleton<GameEventsProvider> {
  public:
    // A band tapped while playable and while the rack had room, after it hid itself.
    Vek::Events::MulticastEvent<void(Elastic*)> OnElasticSelected;
    // A board band whose hanging copy is being cleared, before its match animation starts.
    Vek::Events::MulticastEvent<void(Elastic*)> OnElasticCleared;
    // A band put back on the board by an undo, after it showed itself again.
    Vek::Events::MulticastEvent<void(Elastic*)> OnElasticUndo;
    // Every band of the board has been cleared (a pause after the last one was counted).
    Vek::Events::MulticastEvent<void()> OnAllElasticsCleared;
    // A placement filled the rack while no match animation was playing.
    Vek::Events::MulticastEvent<void()> OnPlayerBoardFull;
    // A hanging copy finished its match animation, just before it destroys itself.
    Vek::Events::MulticastEvent<void(HangingElastic*)> OnHangingElasticMatchAnimationFinished;

    // Raise operations, one per event.
    void ElasticWasSelected(Elastic* elastic) { OnElasticSelected.Invoke(elastic); }
    void ElasticWasCleared(Elastic* elastic) { OnElasticCleared.Invoke(elastic); }
    void ElasticWasUndo(Elastic* elastic) { OnElasticUndo.Invoke(elastic); }
    void AllElasticsWereCleared() { OnAllElasticsCleared.Invoke(); }
    void PlayerBoardIsFull() { OnPlayerBoardFull.Invoke(); }
    void HangingElasticFinishedMatchAnimation(HangingElastic* hangingElastic) {
        OnHangingElasticMatchAnimationFinished.Invoke(hangingElastic);
    }

    // Runs before ordinary components so that their first frame finds the hub.
    int ExecutionOrder() const override { return -1; }
};
