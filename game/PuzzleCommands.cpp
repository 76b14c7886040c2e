// The puzzle's harness commands and state fields:
//
//   board Levels/NAME [SLOTS]   create that board template in a game scene with the shipped rack (SLOTS
//                               holder nails, 7 unless given), run its first frame and start play
//   tapband NAME                press and release the pointer over the band's first segment (real picking)
//   undo                        undo the last move that can be undone
//   solve                       let the solver play the level from here to its end, through tapband lines
//
//   state fields: gameState, rack (per slot: colour or null, and whether it is being cleared), bands (per
//   band: name, color, onBoard, playable, hidden), colourSymbols (whether the colour-blind symbols show),
//   events (the gameplay hub's events since the last state line, in the order raised: {"event": NAME} with
//   the band's name or the copy's colour).
//
// The commands work on whatever game scene is live (a `board` one, or the game's own once loaded).
#include <memory>
#include <sstream>

#include "game/Harness.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "puzzle/BoardPosition.h"
#include "puzzle/ColourSymbol.h"
#include "puzzle/ContentPaths.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/HangingElastic.h"
#include "puzzle/PrefabController.h"
#include "puzzle/UndoController.h"
#include "sim/HeadlessPlay.h"
#include "sim/PuzzleScene.h"
#include "solver/BoardModel.h"
#include "solver/LivePosition.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"

namespace {

// The scene made by the last `board`, and the events recorded since the last state line.
struct Session {
    std::unique_ptr<PuzzleScene> scene;
    Ref<GameEventsProvider> hookedHub;
    Json events = Json::array();
};

// Never destroyed: at exit the engine may be gone before it.
Session& S() {
    static Session* session = new Session;
    return *session;
}

std::string NameOf(const Object* object) {
    return object ? object->name : std::string();
}

Json ColourOf(const ElasticData* data) {
    return data ? Json(data->name) : Json(nullptr);
}

const char* StateName(GameState state) {
    switch (state) {
        case GameState::Start:
            return "Start";
        case GameState::Play:
            return "Play";
        case GameState::Pause:
            return "Pause";
        case GameState::End:
            return "End";
        case GameState::Fail:
            return "Fail";
    }
    return "Unknown";
}

void Record(Json event) {
    S().events.push_back(std::move(event));
}

// Listens to the live scene's hub once; a new scene gets new listeners. A selection and an undo are noted
// at their observing step, before anything they cause (a board-full event comes after its selection);
// other listeners run in the order they were added, and the recorder is first on a `board` scene (it
// hooks before the first frame). On a scene loaded otherwise it hooks at the first puzzle command or state
// line.
void Hook() {
    Session& s = S();
    if (GameEventsProvider* hub = GameEventsProvider::Instance.TryGet(); hub && s.hookedHub.TryGet() != hub) {
        s.hookedHub = hub;
        auto band = [](const char* name) {
            return [name](Elastic* e) {
                Record({{"event", name}, {"band", NameOf(e ? e->gameObject() : nullptr)}});
            };
        };
        hub->AddSelectionStep(GameEventsProvider::Step::Observe, band("OnElasticSelected"));
        hub->OnElasticCleared.AddListener(band("OnElasticCleared"));
        hub->AddUndoStep(GameEventsProvider::Step::Observe, band("OnElasticUndo"));
        hub->OnAllElasticsCleared.AddListener([] { Record({{"event", "OnAllElasticsCleared"}}); });
        hub->OnPlayerBoardFull.AddListener([] { Record({{"event", "OnPlayerBoardFull"}}); });
        hub->OnHangingElasticMatchAnimationFinished.AddListener([](HangingElastic* copy) {
            Record({{"event", "OnHangingElasticMatchAnimationFinished"},
                    {"color", ColourOf(copy ? copy->data.TryGet() : nullptr)}});
        });
    }
}

PrefabController& Board() {
    PrefabController* board = PrefabController::Instance.TryGet();
    if (!board) throw HarnessError("no board is being played (use: board Levels/NAME)");
    return *board;
}

Elastic& BandNamed(const std::string& name) {
    for (const Ref<Elastic>& band : Board().prefabElastics)
        if (band && band->gameObject()->name == name) return *band;
    throw HarnessError("no band named " + name);
}

// Everything after the command word, so names with spaces work.
std::string Rest(const Harness::Args& args, size_t from) {
    std::string out;
    for (size_t i = from; i < args.size(); ++i) out += (i > from ? " " : "") + args[i];
    return out;
}

void TapBand(const std::string& name) {
    Elastic& band = BandNamed(name);
    if (band.colliders.empty() || !band.colliders.front())
        throw HarnessError("band " + name + " has no segment to tap");
    Camera* camera = Camera::main();
    if (!camera) throw HarnessError("the scene has no main camera");
    Vector3 screen = camera->WorldToScreenPoint(band.colliders.front()->transform()->position());
    HeadlessPlay::Tap({screen.x, screen.y});
}

void Solve(Harness& h) {
    Board();
    Hook();
    ElasticsController* rack = ElasticsController::Instance.TryGet();
    if (!rack) throw HarnessError("the scene has no rack");
    const float settle = RackSettleSeconds(*rack);
    // The board is measured at rest: no match pending, no band shaking from a refused tap.
    HeadlessPlay::StepSeconds(settle);
    if (GameStateProvider* state = GameStateProvider::Instance.TryGet();
        state && state->CurrentGameState() != GameState::Play &&
        state->CurrentGameState() != GameState::Start)
        return;
    BoardModel model = BoardModel::Capture();
    PlayModel start(model);
    if (std::string error = LivePosition::Read(start); !error.empty()) throw HarnessError(error);
    Solver::Result result = Solver::Solve(start);
    if (result.verdict != Solver::Verdict::Winnable)
        throw HarnessError(std::string("the level cannot be won from here: ") +
                           (result.reason.empty() ? std::string("every order loses") : result.reason) + " (" +
                           std::to_string(result.positions) +
                           (result.positions == 1 ? " position searched)" : " positions searched)"));
    for (const std::string& line : Solver::Script(start, result.order, settle)) h.Execute(line);
}

Json RackField() {
    Json slots = Json::array();
    for (const BoardPosition::Slot& slot : BoardPosition::Capture().rack)
        slots.push_back({{"color", ColourOf(slot.colour)}, {"clearing", slot.clearing}});
    return slots;
}

Json BandsField() {
    Json bands = Json::array();
    for (const BoardPosition::Band& band : BoardPosition::Capture().bands)
        bands.push_back({{"name", band.name},
                         {"color", ColourOf(band.colour)},
                         {"onBoard", band.onBoard},
                         {"playable", band.playable},
                         {"hidden", band.hidden}});
    return bands;
}

const HarnessExtension puzzle([] {
    Harness::AddCommand("board", "board Levels/NAME [SLOTS]", [](Harness&, const Harness::Args& a) {
        const std::string usage = "board Levels/NAME [SLOTS]";
        if (a.size() < 2 || a.size() > 3) throw HarnessError("usage: " + usage);
        const int slots = a.size() == 3 ? Harness::IntArg(a, 2, usage, 1, ElasticsController::MaxNails)
                                        : PuzzleScene::DefaultRackSlots;
        Session& s = S();
        s.scene.reset();
        if (GameEventsProvider::Instance)
            throw HarnessError("another game scene is running; a board needs a scene of its own");
        // Resources refuses paths that would leave the content folder.
        const GameObject* board = Resources::Load<GameObject>(a[1]);
        if (!board) throw HarnessError("no board template at " + a[1]);
        // The shipped rack (its pauses, nails and copies) when the content has one.
        const GameObject* rack = Resources::Exists(ContentPaths::RackTemplate)
                                     ? Resources::Load<GameObject>(ContentPaths::RackTemplate)
                                     : nullptr;
        if (Resources::Exists(ContentPaths::RackTemplate) && !rack)
            throw HarnessError(std::string("the rack template ") + ContentPaths::RackTemplate +
                               " does not load");
        s.scene = PuzzleScene::Create(*board, slots, rack);
        if (!s.scene) throw HarnessError(a[1] + " is not a board (it has no board controller)");
        s.events = Json::array();
        Hook();
        s.scene->Begin();
    });
    Harness::AddCommand("tapband", "tapband NAME", [](Harness&, const Harness::Args& a) {
        if (a.size() < 2) throw HarnessError("usage: tapband NAME");
        Hook();
        TapBand(Rest(a, 1));
    });
    Harness::AddCommand("undo", "undo", [](Harness&, const Harness::Args& a) {
        if (a.size() != 1) throw HarnessError("usage: undo");
        UndoController* undo = UndoController::Instance.TryGet();
        if (!undo) throw HarnessError("the scene has no undo controller");
        Hook();
        undo->UndoLastMove();
    });
    Harness::AddCommand("solve", "solve", [](Harness& h, const Harness::Args& a) {
        if (a.size() != 1) throw HarnessError("usage: solve");
        Solve(h);
    });

    Harness::AddStateField("gameState", [] {
        const std::optional<GameState> state = BoardPosition::Capture().state;
        return state ? Json(StateName(*state)) : Json(nullptr);
    });
    Harness::AddStateField("rack", RackField);
    Harness::AddStateField("colourSymbols", [] { return Json(ColourSymbol::shown); });
    Harness::AddStateField("bands", BandsField);
    Harness::AddStateField("events", [] {
        Hook();
        Json events = std::move(S().events);
        S().events = Json::array();
        return events;
    });
});

}  // namespace
