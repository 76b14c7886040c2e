// The board's re-judge after a move, which looks only at the bands the cover graph says changed, against
// the full re-judge of every band (what the board does while information lines are kept): random plays of
// shipped boards, straight and turned, give the same events in the same order and, after every move,
// every band the same look (material, thickness, symbol) and the same playable bands.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kit/ListExtensions.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Random.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/ColourSymbol.h"
#include "sim/PuzzleScene.h"
#include "tests/support/CatalogueSample.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/BoardValidator.h"

namespace {

// One line per band: on the board or not, its material, its thickness, whether it shows a symbol.
std::string LookOf(const Elastic& band) {
    std::string look = band.gameObject()->name + (band.IsSelected() ? " off " : " on ");
    const Material* material = band.meshRenderer ? band.meshRenderer->sharedMaterial.TryGet() : nullptr;
    look += material ? material->name : "(none)";
    if (band.elasticManager && band.elasticManager->splineMesh)
        look += " " + std::to_string(band.elasticManager->splineMesh->GetChannel(0).maxScale().x);
    if (band.symbolLabel) look += band.symbolLabel->gameObject()->activeSelf() ? " symbol" : " no symbol";
    return look;
}

struct Play {
    std::vector<std::string> events;
    // After every move: every band's look, then the playable bands.
    std::vector<std::vector<std::string>> looks;
};

class ChangedRejudgeTest : public ToolsTest {
  protected:
    void SetUp() override {
        ToolsTest::SetUp();
        log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }
    void TearDown() override {
        Debug::KeepInfo(true);
        ColourSymbol::shown = false;
        ToolsTest::TearDown();
    }

    // Plays the board at random from the seed (taps on playable and on covered bands, undos), with
    // information lines kept or dropped.
    Play PlayBoard(const GameObject& boardTemplate, const GameObject* rack, int quarterTurns, uint32_t seed,
                   bool keepInfo, int moves) {
        Play play;
        Debug::KeepInfo(keepInfo);
        Random::InitState(seed);
        Vek::ListExtensions::SeedShuffle(seed);
        auto scene = PuzzleScene::Create(boardTemplate, PuzzleScene::DefaultRackSlots, rack,
                                         PuzzleScene::Timing(), quarterTurns);
        if (!scene) {
            ADD_FAILURE() << "no scene";
            return play;
        }
        auto note = [&play](const char* what) {
            return [&play, what](Elastic* band) {
                play.events.push_back(std::string(what) + " " + band->gameObject()->name);
            };
        };
        scene->events->OnElasticSelected.AddListener(note("selected"));
        scene->events->OnElasticUndo.AddListener(note("undone"));
        scene->events->OnElasticCleared.AddListener(note("cleared"));
        scene->Begin();
        const std::vector<Ref<Elastic>>& bands = scene->board->prefabElastics;
        std::mt19937 random(seed);
        auto record = [&] {
            std::vector<std::string> looks;
            for (const Ref<Elastic>& band : bands) looks.push_back(LookOf(*band));
            for (Elastic* band : scene->board->GetPlayableElastics())
                looks.push_back("playable " + band->gameObject()->name);
            play.looks.push_back(std::move(looks));
            log->entries.clear();
        };
        record();
        for (int move = 0; move < moves && scene->state->CurrentGameState() == GameState::Play; ++move) {
            std::vector<Elastic*> onBoard;
            for (const Ref<Elastic>& band : bands)
                if (!band->IsSelected()) onBoard.push_back(band.Get());
            const std::vector<Elastic*> playable = scene->board->GetPlayableElastics();
            if (onBoard.empty()) break;
            auto any = [&random](const std::vector<Elastic*>& from) {
                return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
            };
            const int action = std::uniform_int_distribution<int>(0, 9)(random);
            if (action < 2) {
                scene->undo->UndoLastMove();
            } else if (action < 7 && !playable.empty()) {
                if (scene->Tap(any(playable))) scene->SettleRack();
            } else {
                scene->Tap(any(onBoard));
            }
            HeadlessBackend::StepFrames(std::uniform_int_distribution<int>(0, 6)(random));
            record();
        }
        scene.reset();
        HeadlessBackend::StepFrames(1);
        return play;
    }

    CapturedLog* log = nullptr;
};

TEST_F(ChangedRejudgeTest, RandomPlaysOfShippedBoardsLookAsWithEveryBandJudged) {
    const GameObject* rack = Resources::Load<GameObject>(ContentPaths::RackTemplate);
    ASSERT_NE(rack, nullptr);
    const std::vector<std::string> paths = CatalogueSample(BoardValidator::LevelPaths());
    ASSERT_GE(paths.size(), 10u);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const GameObject* board = Resources::Load<GameObject>(paths[i]);
        ASSERT_NE(board, nullptr);
        // Symbols on some boards: a covered hidden band must lose its symbol again.
        ColourSymbol::shown = i % 3 == 0;
        const int turns = static_cast<int>(i % 4);
        const uint32_t seed = static_cast<uint32_t>(i + 1);
        const Play full = PlayBoard(*board, rack, turns, seed, true, 30);
        const Play changed = PlayBoard(*board, rack, turns, seed, false, 30);
        ASSERT_GT(full.looks.size(), 1u);
        EXPECT_EQ(changed.events, full.events);
        ASSERT_EQ(changed.looks.size(), full.looks.size());
        for (size_t move = 0; move < full.looks.size(); ++move) {
            ASSERT_EQ(changed.looks[move], full.looks[move]) << "after move " << move;
        }
    }
}

}  // namespace
