// The gameplay event hub: the main moves of play, announced to whoever listens.
#pragma once

#include <array>

#include "kit/MulticastEvent.h"
#include "kit/SceneSingleton.h"

class Elastic;
class HangingElastic;

// One per game scene. Raising an event calls its listeners at once, in the order they were added; a
// listener that raises another event nests that event's listeners inside the first.
//
// A selection and an undo take fixed steps in the order of Step, whatever order the scene's objects
// start in, and then call the event's own listeners in the order they were added (tutorials, which read
// the board as re-judged):
//   selection: observers take note of it before anything changes (the QA harness's log); the undo
//              controller records the move (before the rack, so that a clear finishing inside the rack's
//              step finds it recorded); the rack hangs the copy and checks for three, raising
//              OnPlayerBoardFull right there when the placement fills it with no match playing; the board
//              re-judges every band;
//   undo:      observers; the undo controller forgets the move; the rack takes the copy off (calling off
//              its match); the board re-judges.
class GameEventsProvider : public Vek::SceneSingleton<GameEventsProvider> {
  public:
    enum class Step { Observe = 0, RecordMove = 1, Rack = 2, Board = 3 };
    // Adds the listener of a fixed step of the selection or of the undo.
    void AddSelectionStep(Step step, const Vek::Events::Listener<void(Elastic*)>& listener) {
        selectionSteps_[static_cast<int>(step)].AddListener(listener);
    }
    void AddUndoStep(Step step, const Vek::Events::Listener<void(Elastic*)>& listener) {
        undoSteps_[static_cast<int>(step)].AddListener(listener);
    }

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
    void ElasticWasSelected(Elastic* elastic) {
        for (const auto& step : selectionSteps_) step.Invoke(elastic);
        OnElasticSelected.Invoke(elastic);
    }
    void ElasticWasCleared(Elastic* elastic) { OnElasticCleared.Invoke(elastic); }
    void ElasticWasUndo(Elastic* elastic) {
        for (const auto& step : undoSteps_) step.Invoke(elastic);
        OnElasticUndo.Invoke(elastic);
    }
    void AllElasticsWereCleared() { OnAllElasticsCleared.Invoke(); }
    void PlayerBoardIsFull() { OnPlayerBoardFull.Invoke(); }
    void HangingElasticFinishedMatchAnimation(HangingElastic* hangingElastic) {
        OnHangingElasticMatchAnimationFinished.Invoke(hangingElastic);
    }

    // Runs before ordinary components so that their first frame finds the hub.
    int ExecutionOrder() const override { return -1; }

  private:
    std::array<Vek::Events::MulticastEvent<void(Elastic*)>, 4> selectionSteps_;
    std::array<Vek::Events::MulticastEvent<void(Elastic*)>, 4> undoSteps_;
};
