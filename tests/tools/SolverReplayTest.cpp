// The solver's compact rules against the real game: seeded random taps (covered bands and undos among
// them) are played through the model and through the harness, and after every move both must show the
// same rack, the same bands on the board and playable, the same band taken and the same outcome. Taps are
// spaced the way the solver spaces them: a match, or a refusal's shake, has finished before the next tap.
#include <gtest/gtest.h>

#include <random>

#include "game/Harness.h"
#include "platform/content/Resources.h"
#include "puzzle/UndoController.h"
#include "sim/PuzzleScene.h"
#include "solver/BoardModel.h"
#include "solver/PlayModel.h"
#include "tests/puzzle/PuzzleFixture.h"
#include "tests/support/CatalogueSample.h"
#include "tools/ModelPlayer.h"

namespace {

const char* OutcomeState(PlayModel::Outcome outcome) {
    switch (outcome) {
        case PlayModel::Outcome::Won:
            return "End";
        case PlayModel::Outcome::Lost:
            return "Fail";
        case PlayModel::Outcome::Playing:
            break;
    }
    return "Play";
}

class SolverReplayTest : public PuzzleTest {
  protected:
    // The live state line, its events taken.
    Json State() { return harness.State(); }

    void ExpectSame(const BoardModel& model, const PlayModel& play, const Json& state) {
        ASSERT_EQ(state["gameState"], OutcomeState(play.outcome()));
        const Json& rack = state["rack"];
        ASSERT_EQ(rack.size(), static_cast<size_t>(model.rackSlots));
        for (size_t slot = 0; slot < rack.size(); ++slot) {
            Json expected = slot < play.Rack().size()
                                ? Json(model.colours[model.bands[play.Rack()[slot]].colour])
                                : Json(nullptr);
            ASSERT_EQ(rack[slot]["color"], expected) << "slot " << slot << " of " << rack.dump();
            ASSERT_FALSE(rack[slot]["clearing"].get<bool>()) << "slot " << slot;
        }
        ASSERT_EQ(state["bands"].size(), model.bands.size());
        for (const Json& band : state["bands"]) {
            const int b = model.BandIndex(band["name"]);
            ASSERT_GE(b, 0) << band.dump();
            ASSERT_EQ(band["onBoard"].get<bool>(), play.OnBoard(b)) << band.dump();
            ASSERT_EQ(band["playable"].get<bool>(), play.Playable(b)) << band.dump();
        }
    }

    // The band named by the state line's selection event, or "" when none was selected.
    static std::string Selected(const Json& state) {
        for (const Json& e : state["events"])
            if (e["event"] == "OnElasticSelected") return e["band"];
        return "";
    }

    // Makes one move (a tap on the band, or an undo for ModelPlayer::Undo) in the model and on the live
    // scene, and compares them.
    void Move(const BoardModel& model, PlayModel& play, int band, const std::string& wait) {
        std::string expectedSelected;
        if (band == ModelPlayer::Undo) {
            play.Undo();
            harness.Execute("undo");
        } else {
            PlayModel::Tap tap = play.TapBand(band);
            if (tap.result == PlayModel::TapResult::Taken) expectedSelected = model.bands[tap.band].name;
            harness.Execute("tapband " + model.bands[band].name);
            // A match animates before the rack settles; a refusal shakes the band (its segments move
            // for a moment): the model plays taps spaced past both.
            if (tap.matched || tap.result == PlayModel::TapResult::Refused) harness.Execute(wait);
        }
        Json state = State();
        ASSERT_EQ(Selected(state), expectedSelected);
        ExpectSame(model, play, state);
    }

    static std::string Wait(float settleSeconds) {
        char wait[32];
        std::snprintf(wait, sizeof wait, "wait %.3f", static_cast<double>(settleSeconds));
        return wait;
    }

    // Plays up to `moves` random moves on the live scene, comparing after each.
    void Replay(uint32_t seed, int moves, float settleSeconds) {
        BoardModel model = BoardModel::Capture();
        ASSERT_FALSE(model.bands.empty());
        PlayModel play(model);
        ExpectSame(model, play, State());
        if (HasFatalFailure()) return;
        std::mt19937 random(seed);
        const std::string wait = Wait(settleSeconds);
        int afterOutcome = 0;
        for (int move = 0; move < moves && afterOutcome < 3; ++move) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", move " + std::to_string(move));
            Move(model, play, Choose(model, play, random), wait);
            if (HasFatalFailure()) return;
            if (play.outcome() != PlayModel::Outcome::Playing) ++afterOutcome;
        }
    }

    // A move a player might make: mostly a playable band (often one whose colour hangs on the rack),
    // sometimes any band on the board (covered ones refuse, or the tap reaches another band), sometimes
    // an undo (-1).
    static int Choose(const BoardModel& model, const PlayModel& play, std::mt19937& random) {
        std::vector<int> onBoard, playable, pairing;
        for (size_t i = 0; i < model.bands.size(); ++i) {
            const int b = static_cast<int>(i);
            if (!play.OnBoard(b)) continue;
            onBoard.push_back(b);
            if (!play.Playable(b)) continue;
            playable.push_back(b);
            for (int copy : play.Rack())
                if (model.bands[copy].colour == model.bands[b].colour) {
                    pairing.push_back(b);
                    break;
                }
        }
        auto pick = [&](const std::vector<int>& from) {
            return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
        };
        const int roll = std::uniform_int_distribution<int>(0, 9)(random);
        if (onBoard.empty() || roll == 0) return ModelPlayer::Undo;
        if (roll <= 3 || playable.empty()) return pick(onBoard);
        if (roll <= 6 && !pairing.empty()) return pick(pairing);
        return pick(playable);
    }

    Harness harness;
};

TEST_F(SolverReplayTest, RandomTapsOnShippedBoardsAgreeWithTheGame) {
    const std::vector<std::string> boards = CatalogueSample(Resources::List("Levels"));
    ASSERT_FALSE(boards.empty()) << "no boards in Levels/";
    uint32_t seed = 0;
    for (const std::string& path : boards) {
        SCOPED_TRACE(path);
        ++seed;
        harness.Execute("seed " + std::to_string(seed));
        harness.Execute("board " + path);
        const int bands = static_cast<int>(BoardModel::Capture().bands.size());
        Replay(seed, 2 * bands, RackSettleSeconds(*ElasticsController::Instance));
        if (HasFatalFailure()) return;
    }
}

// The model player's whole game on each shipped board, undos among its moves, played move by move in
// the game as well: the game must agree at every move, and the player's result with the replay's.
TEST_F(SolverReplayTest, ModelPlayerGamesOnShippedBoardsAgreeWithTheGame) {
    const std::vector<std::string> boards = CatalogueSample(Resources::List("Levels"));
    ASSERT_FALSE(boards.empty()) << "no boards in Levels/";
    uint32_t seed = 0;
    int undos = 0;
    for (const std::string& path : boards) {
        SCOPED_TRACE(path);
        ++seed;
        harness.Execute("seed " + std::to_string(seed));
        harness.Execute("board " + path);
        const BoardModel model = BoardModel::Capture();
        ModelPlayer::Purse purse{2, 1000, {40, 80, 120}};
        std::mt19937 random(seed);
        std::vector<int> moves;
        const ModelPlayer::Game game =
            ModelPlayer::Play(PlayModel(model), purse, random, [&](int move) { moves.push_back(move); });
        undos += game.undos;
        PlayModel play(model);
        const std::string wait = Wait(RackSettleSeconds(*ElasticsController::Instance));
        for (size_t move = 0; move < moves.size(); ++move) {
            SCOPED_TRACE("move " + std::to_string(move));
            Move(model, play, moves[move], wait);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(play.outcome() == PlayModel::Outcome::Won, game.won);
    }
    // The sweep meets dead ends, so undos are checked too.
    EXPECT_GT(undos, 0);
}

// Denser than the shipped boards: random short bands in a small square, on few heights, so bands cross,
// touch where their probes start, cover one another both ways and lie under other bands' first segments.
TEST_F(SolverReplayTest, RandomTapsOnCrowdedBoardsAgreeWithTheGame) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        level.reset();
        std::mt19937 random(seed * 7919u);
        std::uniform_real_distribution<float> coord(-3.0f, 3.0f);
        std::uniform_int_distribution<int> height(0, 4);
        const char* colours[] = {"Red", "Blue", "Green", "Gold"};
        const int bands = 3 * std::uniform_int_distribution<int>(3, 8)(random);
        for (int i = 0; i < bands; ++i) {
            Vector2 from{coord(random), coord(random)};
            Vector2 to = from + Vector2{coord(random), coord(random)} * 0.6f;
            Level().AddBand("Band" + std::to_string(i), Level().Colour(colours[(i / 3) % 4]),
                            BoardBuilder::Line(from, to, 0.5f * static_cast<float>(height(random))));
        }
        Level().events->gameObject()->AddComponent<UndoController>();
        EndLevelOnOutcome(*Level().events, *Level().state);
        Level().AddRack(std::uniform_int_distribution<int>(3, 7)(random));
        Level().Build();
        Frames(1);
        Level().Play();
        Replay(seed, 2 * bands, RackSettleSeconds(*Level().rack));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
