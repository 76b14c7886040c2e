// The board's cover graph against the swept boxes it stands for: after every move of random plays
// (taps, refusal shakes caught mid-swing, undos) on shipped boards, turned shipped boards and generated
// boards of 100 and 1000 bands, every segment's hits, covered flags and debug lines, and every band's
// covered flag, are those of the engine's own box sweep.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "kit/DebugsController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Random.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/UndoController.h"
#include "sim/PuzzleScene.h"
#include "tests/support/CatalogueSample.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/BoardValidator.h"
#include "tools/StackedBoard.h"

namespace {

// What the segment's probe reports now, swept by the engine.
std::vector<Elastic*> SweptBands(const ElasticCollider& segment) {
    std::vector<Elastic*> bands;
    // A segment without a collider has nothing to sweep and yields an empty list, so the test then
    // expects it uncovered with a logged count of 0.
    if (!segment.coll) return bands;
    const Transform* t = segment.transform();
    // The cast takes half extents, hence the halved size. The box keeps the segment's own rotation
    // but travels along world forward, whichever way the board is turned. Hits keep the engine's
    // order, may include the segment's own band, and callers allow for a null from BandOf.
    for (const RaycastHit& hit :
         Physics::BoxCastAll(t->position(), segment.coll->size * 0.5f, Vector3::forward(), t->rotation(),
                             std::numeric_limits<float>::infinity(), segment.elasticLayer))
        bands.push_back(ElasticCollider::BandOf(hit.collider));
    return bands;
}

class CoverGraphTest : public ToolsTest {
  protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // The sink list takes ownership; the test keeps only this borrowed pointer, so that
        // Disagreements can switch listening on around a single call.
        log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
        log->listening = false;
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }

    // Every band's and segment's answers against the sweeps; returns the number of disagreements.
    int Disagreements(const std::vector<Ref<Elastic>>& bands, bool withLines) {
        int wrong = 0;
        for (const Ref<Elastic>& band : bands) {
            bool bandCovered = false;
            for (const Ref<ElasticCollider>& segment : band->colliders) {
                const std::vector<Elastic*> swept = SweptBands(*segment);
                const Elastic* own = ElasticCollider::BandOf(segment.Get());
                // Holds foreign bands in hit order, one entry per hit, so a band that lies over
                // the segment with two of its segments appears twice. Example: hits own, A, null,
                // A give others A, A, but the lines own, A, A and then the count 4.
                std::vector<Elastic*> others;
                std::vector<std::string> lines;
                for (Elastic* hit : swept) {
                    if (!hit) continue;
                    lines.push_back(ToString(hit->data.TryGet()));
                    if (hit != own) others.push_back(hit);
                }
                lines.push_back(Vek::DebugController::DebugsController::FormatLine(
                    "ElasticCollider", std::to_string(swept.size())));
                const bool covered = !others.empty();
                bandCovered = bandCovered || covered;

                // Vectors compare element by element, so ElasticsOnTop must match the sweep in
                // order and repeats too, not only in which bands it names.
                wrong += segment->ElasticsOnTop() != others;
                wrong += segment->IsBehindElastic() != covered;
                // The answer is asked a second time with the log listening. The entries are
                // cleared first, so that they hold just the messages of this one call.
                if (withLines) {
                    log->listening = true;
                    log->entries.clear();
                    wrong += segment->IsBehindElastic() != covered;
                    std::vector<std::string> written;
                    for (const LogEntry& e : log->entries) written.push_back(e.message);
                    wrong += written != lines;
                    log->listening = false;
                }
            }
            wrong += band->IsBehindElastic() != bandCovered;
        }
        return wrong;
    }

    // Plays at random, checking after every move: taps on playable bands (with the rack settled),
    // taps on covered bands checked mid-shake, undos.
    void PlayAndCheck(const std::vector<Ref<Elastic>>& bands, const std::function<bool(Elastic*)>& tap,
                      UndoController* undo, GameStateProvider* state, int moves, uint32_t seed,
                      bool withLines) {
        std::mt19937 random(seed);
        ASSERT_EQ(Disagreements(bands, withLines), 0) << "at the start";
        // The number of moves is an upper limit: the loop also ends once the game leaves the Play
        // state.
        for (int move = 0; move < moves && state->CurrentGameState() == GameState::Play; ++move) {
            std::vector<Elastic*> onBoard, playable;
            for (const Ref<Elastic>& band : bands) {
                if (band->IsSelected()) continue;
                onBoard.push_back(band.Get());
                if (!band->IsBehindElastic()) playable.push_back(band.Get());
            }
            // Without this stop, the picker below would compute size() - 1 on an empty list, which
            // wraps round to a huge index.
            if (onBoard.empty()) break;
            auto any = [&random](const std::vector<Elastic*>& from) {
                return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
            };
            // Rolls 0 and 1 undo, 2 to 5 tap a playable band, and 6 to 9 tap any band on the
            // board, covered or not. With nothing playable, a 4 also falls through to the last
            // branch.
            const int action = std::uniform_int_distribution<int>(0, 9)(random);
            if (action < 2)
                undo->UndoLastMove();
            else if (action < 6 && !playable.empty())
                tap(any(playable));
            else
                tap(any(onBoard));
            HeadlessBackend::StepFrames(std::uniform_int_distribution<int>(0, 6)(random));
            ASSERT_EQ(Disagreements(bands, withLines), 0) << "after move " << move;
        }
    }

    CapturedLog* log = nullptr;
};

TEST_F(CoverGraphTest, ShippedBoardsStraightAndTurnedAnswerAsTheirSweeps) {
    const GameObject* rack = Resources::Load<GameObject>(ContentPaths::RackTemplate);
    ASSERT_NE(rack, nullptr);
    ASSERT_GE(BoardValidator::LevelPaths().size(), 40u);
    const std::vector<std::string> paths = CatalogueSample(BoardValidator::LevelPaths());
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const GameObject* board = Resources::Load<GameObject>(paths[i]);
        ASSERT_NE(board, nullptr);
        Random::InitState(static_cast<uint32_t>(i + 1));
        // The last argument cycles through 0, 1, 2 and 3, so sample 5 gets 1. Samples whose lines
        // are checked have i divisible by 8 and so always get 0 here.
        auto scene = PuzzleScene::Create(*board, PuzzleScene::DefaultRackSlots, rack, PuzzleScene::Timing(),
                                         static_cast<int>(i % 4));
        ASSERT_NE(scene, nullptr);
        scene->Begin();
        PuzzleScene& s = *scene;
        // Only a taken band waits for the rack to settle. A refused tap returns at once, leaving
        // its shake running for PlayAndCheck to step into.
        auto tap = [&s](Elastic* band) {
            bool taken = s.Tap(band);
            if (taken) s.SettleRack();
            return taken;
        };
        // Lines on a few boards only: they are the slow part.
        PlayAndCheck(scene->board->prefabElastics, tap, scene->undo, scene->state, 25,
                     static_cast<uint32_t>(i), i % 8 == 0);
        scene.reset();
        HeadlessBackend::StepFrames(1);
    }
}

TEST_F(CoverGraphTest, GeneratedBoardsTurnedAndTurningAnswerAsTheirSweeps) {
    struct Case {
        int bands;
        float turnBeforeStart;  // degrees about world z, before the graph is worked out
        float turnInPlay;       // and again after the first moves
        int moves;
    };
    // The second case plays up to 30 moves at 37 degrees and up to 30 more at 127. The 1000-band
    // boards get few moves because each check sweeps every segment of every band.
    const Case cases[] = {{100, 0, 0, 30}, {100, 37, 90, 30}, {1000, 0, 0, 4}, {1000, 90, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bands) + " bands turned " + std::to_string(c.turnBeforeStart));
        std::unique_ptr<BoardBuilder> level =
            StackedBoard::Build(c.bands, 16, static_cast<uint32_t>(c.bands));
        level->root->transform()->SetRotation(Quaternion::Euler(0, 0, c.turnBeforeStart));
        HeadlessBackend::StepFrames(1);
        level->Play();
        UndoController* undo = UndoController::Instance.TryGet();
        std::vector<Ref<Elastic>> bands;
        for (BasicElastic* band : level->bands) bands.emplace_back(band);
        const float settle = RackSettleSeconds(*level->rack);
        // Whether the tap was taken is read from IsSelected after the touch. The touch lands on
        // the band's first segment, so the band must have one.
        auto tap = [settle](Elastic* band) {
            Vector3 at = band->colliders.front()->transform()->position();
            band->colliders.front()->GotTouched(at);
            if (!band->IsSelected()) return false;
            HeadlessBackend::StepSeconds(settle);
            return true;
        };
        PlayAndCheck(bands, tap, undo, level->state, c.moves, 3, c.bands <= 100);
        // The second round goes on from the board the first one left, with another seed. No frame
        // is stepped after the turn, so its opening check demands right answers immediately; if
        // the game has already ended, that check is all the round does.
        if (c.turnInPlay != 0) {
            level->root->transform()->SetRotation(Quaternion::Euler(0, 0, c.turnBeforeStart + c.turnInPlay));
            PlayAndCheck(bands, tap, undo, level->state, c.moves, 4, false);
        }
        level.reset();
        Engine::Reset();
    }
}

// A graph worked out while some bands are off the board (their boxes out of the world) answers as the
// sweeps do, and still does as undos bring those bands back.
TEST_F(CoverGraphTest, GraphBuiltWithBandsTakenAnswersAsTheSweepsAsTheyReturn) {
    std::unique_ptr<BoardBuilder> level = StackedBoard::Build(100, 16, 7);
    HeadlessBackend::StepFrames(1);
    level->Play();
    UndoController* undo = UndoController::Instance.TryGet();
    ASSERT_NE(undo, nullptr);
    const float settle = RackSettleSeconds(*level->rack);
    int taken = 0;
    for (int move = 0; move < 5; ++move) {
        std::vector<Elastic*> playable = level->board->GetPlayableElastics();
        ASSERT_FALSE(playable.empty());
        Elastic* band = playable.front();
        band->colliders.front()->GotTouched(band->colliders.front()->transform()->position());
        ASSERT_TRUE(band->IsSelected());
        HeadlessBackend::StepSeconds(settle);
        ++taken;
    }
    std::vector<Ref<Elastic>> bands;
    for (BasicElastic* band : level->bands) bands.emplace_back(band);
    // The graph is handed raw band pointers and is not called directly here; it has to stay alive
    // through the checks and go before the level whose bands it points to.
    auto graph =
        std::make_unique<CoverGraph>(std::vector<Elastic*>(level->bands.begin(), level->bands.end()));
    ASSERT_EQ(Disagreements(bands, false), 0) << "when built";
    // One undo per take, so after the fifth no band may still be selected.
    for (int move = 0; move < taken; ++move) {
        undo->UndoLastMove();
        HeadlessBackend::StepFrames(3);
        ASSERT_EQ(Disagreements(bands, false), 0) << "after undo " << move;
    }
    for (const Ref<Elastic>& band : bands) EXPECT_FALSE(band->IsSelected());
    graph.reset();
    level.reset();
    Engine::Reset();
}

}  // namespace
