// A game scene around one board template, for the QA harness, the level tools and tests: the gameplay
// event hub and state holder, the holder rack with its nails, the touch picker, the undo controller and
// an orthographic camera framing board and rack, plus a copy of the board template (which brings its own
// board controller and preparation). The level flow is stood in for by two listeners that end the level
// the way it does: End when every band is cleared, Fail when a placement fills the rack.
//
//   auto scene = PuzzleScene::Create(*Resources::Load<GameObject>("Levels/Level1"), 7, rackTemplate);
//   scene->Begin();        // first frame (every band judged), then the state is Play
//
// The rack is a copy of the given rack template (an object holding an ElasticsController, with its
// pauses, nails and hanging-copy template), trimmed or lengthened to the slots asked for; without one it
// is built here with the default Timing. What the scene builds itself belongs to the PuzzleScene and
// goes with it; destroying it destroys the scene's objects.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/PlayerTouchController.h"
#include "puzzle/PrefabController.h"
#include "puzzle/RackTiming.h"
#include "puzzle/UndoController.h"

class AnimatorController;

class PuzzleScene {
  public:
    // Holder nails of the rack unless the caller asks otherwise.
    static constexpr int DefaultRackSlots = 7;
    // The layer band segments are on in the shipped boards.
    static constexpr int ElasticLayer = 8;

    // The rack's pauses, in seconds of game time (used when the rack is built here).
    using Timing = RackTiming;

    // Builds the scene in the active scene around a copy of boardTemplate (an object holding a
    // PrefabController) and wakes it; null, with the reason logged, when the template has no board
    // controller, the rack template no rack controller, or the rack size is below 1. With quarterTurns,
    // the board is stored as beaten that many times before its copy wakes, so the rotator on its root
    // turns it by as many quarter turns; without, the settings store decides as in the game.
    static std::unique_ptr<PuzzleScene> Create(const GameObject& boardTemplate, int rackSlots,
                                               const GameObject* rackTemplate, const Timing& timing,
                                               std::optional<int> quarterTurns = std::nullopt);
    static std::unique_ptr<PuzzleScene> Create(const GameObject& boardTemplate,
                                               int rackSlots = DefaultRackSlots,
                                               const GameObject* rackTemplate = nullptr);
    ~PuzzleScene();
    PuzzleScene(const PuzzleScene&) = delete;
    PuzzleScene& operator=(const PuzzleScene&) = delete;

    // Stands in for the level flow's outcome, runs the first frame (the rack builds its slots, the board
    // judges every band), then sets Play. Listeners added to the hub before Begin run before the game's.
    void Begin();

    // Seconds of game time after a tap by which every match it started has finished and the level's
    // outcome is known (the rack is at rest again).
    float SettleSeconds() const;
    // Screen pixels over a band's first segment, as the main camera shows it.
    Vector2 ScreenPointOf(const Elastic* band) const;
    // The board band of that object name, or null.
    Elastic* Band(const std::string& name) const;
    // Touches the band's first segment at its position, as the touch picker hands a tap on once its
    // probe has chosen the band; true when the band left the board.
    bool Tap(Elastic* band);
    // Runs frames until no match is pending or being cleared on the rack, for at most limitSeconds of
    // game time.
    void SettleRack(double limitSeconds = 10.0);

    const Timing timing;
    GameObject* root = nullptr;
    GameObject* boardObject = nullptr;
    GameEventsProvider* events = nullptr;
    GameStateProvider* state = nullptr;
    ElasticsController* rack = nullptr;
    PlayerTouchController* touch = nullptr;
    UndoController* undo = nullptr;
    PrefabController* board = nullptr;
    Camera* camera = nullptr;

  private:
    explicit PuzzleScene(const Timing& t);
    void BuildTemplates();
    void BuildRack(int rackSlots);
    bool CopyRack(const GameObject& rackTemplate, int rackSlots);
    void FrameBoard();

    // The scene's root, which an engine reset may already have destroyed.
    Ref<GameObject> rootRef_;
    std::unique_ptr<Scene> templates_;
    std::unique_ptr<AnimatorController> animatorController_;
    HangingElastic* hangingTemplate_ = nullptr;
    Nail* nailTemplate_ = nullptr;
    // Holder nails to add once the rack has built its slots (a template with fewer than asked).
    int extraNails_ = 0;
    bool builtRack_ = false;
};

// Stands in for the level flow's outcome: End when every band is cleared (once), Fail when a placement
// fills the rack.
void EndLevelOnOutcome(GameEventsProvider& events, GameStateProvider& state);

// Settle time of a rack with these pauses: the last copy's animation, the compaction and the
// all-cleared pause after a clear of three.
float RackSettleSeconds(const ElasticsController& rack);
