/*
 * Runs the level flow without a display, from level start to win, loss, continue or skip, and
 * checks what each step leaves behind. StartLevel wakes the application manager with its
 * catalogue, builds the game scene around it and steps one frame, in which the level loads. The
 * tests then raise the outcome events by hand or call the level manager, and compare the game
 * state, the stored position, the panels, the log and the analytics lines. The log mark separates
 * what the start wrote from what the outcome wrote.
 */
#include <gtest/gtest.h>

#include "levels/PlayerStats.h"
#include "sim/BoardBuilder.h"
#include "tests/levels/LevelsFixture.h"

namespace {
class LevelFlowTest : public LevelsTest {
  protected:
    // The application manager with `count` levels and the game scene, through the level start.
    void StartLevel(int count = 3, bool withManager = true) {
        MakeGameManager(count);
        Wake();
        MakeGameScene(withManager);
        // Writing each state change to the log places it among the other lines, so one list
        // comparison covers the order of states, haptics, reports and transitions. It is added
        // before the first frame, so it also logs the change to Play.
        state->OnGameStateChange.AddListener(
            [](GameState s) { Debug::Log("state " + std::to_string(static_cast<int>(s))); });
        Frames(1);
        // Taken after the first frame, so lines from the level start stay out of LinesSinceStart.
        // A test may move the mark forward to look at a later step alone.
        mark = log->entries.size();
    }
    // Information lines written since the level started.
    std::vector<std::string> LinesSinceStart() const {
        std::vector<std::string> out;
        for (size_t i = mark; i < log->entries.size(); ++i)
            if (log->entries[i].level == LogLevel::Info) out.push_back(log->entries[i].message);
        return out;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : LinesSinceStart()) n += l == line;
        return n;
    }
    size_t mark = 0;
};

// Counts the frames it is ticked.
class TickCounter : public ClassicLevelManager {
  public:
    // The base Tick is not called, so a tick does nothing but count.
    void Tick() override { ++ticks; }
    int ticks = 0;
};
}  // namespace

TEST_F(LevelFlowTest, AFreshInstallPlaysTheFirstLevel) {
    StartLevel();
    // Only the level to be played is loaded; the other assets in the catalogue stay untouched.
    EXPECT_EQ(LevelAsset(0)->loads, 1);
    EXPECT_EQ(LevelAsset(1)->loads, 0);
    EXPECT_NE(GameObject::Find("Board of Level1"), nullptr);
    EXPECT_EQ(settings->currentLevel, LevelAsset(0));
    EXPECT_EQ(classic->currentLevel, LevelAsset(0));
    EXPECT_EQ(settings->gameStatus, GameStatus::Play);
    EXPECT_EQ(state->CurrentGameState(), GameState::Play);
    ASSERT_EQ(Kelvo::Lines().size(), 1u);
    EXPECT_EQ(Kelvo::Lines()[0]["event"], "game_started");
    EXPECT_EQ(Kelvo::Lines()[0]["level"], "1");
    EXPECT_EQ(log->Count(LogLevel::Info, "Start Level: 1"), 1);
    // The screens' first frame came after the level start.
    EXPECT_FALSE(Shown(ui->winPanel));
    EXPECT_FALSE(Shown(ui->losePanel));
    EXPECT_TRUE(Shown(ui->inGamePanel));
}

TEST_F(LevelFlowTest, CompletionAndFailureRunTheirStepsInTheirOwnOrder) {
    StartLevel();
    events->AllElasticsWereCleared();
    // The whole list is compared, so an extra or swapped information line fails too. On completion
    // the haptic comes before the state change; on failure, below, it follows the transition.
    EXPECT_EQ(LinesSinceStart(), (std::vector<std::string>{
                                     "[CLASSICLEVELMANAGER] Called LevelCompleted",
                                     "Haptics: preset Success",
                                     "state 3",
                                     "Complete Level: 1",
                                     "[LEVELCOMPLETETRANSITIONCONTROLLER] Started LevelComplete transition.",
                                 }));
    mark = log->entries.size();
    events->PlayerBoardIsFull();
    // The completion above has already moved the shown number from 1 to 2, which is why this
    // failure is logged for level 2.
    EXPECT_EQ(LinesSinceStart(), (std::vector<std::string>{
                                     "state 4",
                                     "[LEVELFAILEDTRANSITIONCONTROLLER] Started LevelFailed transition.",
                                     "Haptics: preset Failure",
                                     "Fail Level: 2",
                                 }));
}

TEST_F(LevelFlowTest, CompletingStoresTheNextLevelAndShowsTheWinPanel) {
    StartLevel();
    events->AllElasticsWereCleared();
    EXPECT_EQ(state->CurrentGameState(), GameState::End);
    // Finishing index 0 moves the index to 1 and the shown number from 1 to 2, while the highest
    // index becomes 0, the one just finished.
    EXPECT_EQ(catalogue->LevelIndex(), 1);
    EXPECT_EQ(catalogue->ShownLevelIndex(), 2);
    EXPECT_EQ(catalogue->HighestLevelIndex(), 0);
    const Json& finished = Kelvo::Lines().back();
    EXPECT_EQ(finished["event"], "game_finished");
    EXPECT_EQ(finished["levelComplete"], true);
    // The report still says 1 although the shown number is 2 by now: it is made before the
    // position advances.
    EXPECT_EQ(finished["level"], "1");
    EXPECT_TRUE(confetti->activeSelf());
    // The in-game panel vanishes at once; the win panel is opaque from the fade's first step.
    EXPECT_EQ(ui->inGamePanel->alpha(), 0.0f);
    Frames(1);
    EXPECT_TRUE(Shown(ui->winPanel));
    EXPECT_EQ(ui->winPanel->alpha(), 1.0f);
    EXPECT_FALSE(Shown(ui->losePanel));
    EXPECT_FALSE(Shown(ui->inGamePanel));
    // The next load of the scene plays the next level.
    EXPECT_EQ(catalogue->CurrentLevel(), LevelAsset(1));
}

TEST_F(LevelFlowTest, ALevelCompletesOnceButFailsEveryTime) {
    StartLevel();
    events->AllElasticsWereCleared();
    const size_t reports = Kelvo::Lines().size();
    const std::vector<std::string> once = LinesSinceStart();
    events->AllElasticsWereCleared();
    // Calling the manager directly is ignored just like the repeated event, so the guard does not
    // depend on the event route.
    classic->LevelCompleted();
    EXPECT_EQ(LinesSinceStart(), once);
    EXPECT_EQ(Kelvo::Lines().size(), reports);
    EXPECT_EQ(catalogue->LevelIndex(), 1);
    EXPECT_EQ(catalogue->ShownLevelIndex(), 2);

    // A full rack after the completion still fails the level, and again each time.
    events->PlayerBoardIsFull();
    events->PlayerBoardIsFull();
    EXPECT_EQ(state->CurrentGameState(), GameState::Fail);
    // Nothing continues the level between the two failures, so both are reported. After a
    // continue, a second loss of the same level adds no report.
    EXPECT_EQ(Count("Fail Level: 2"), 2);
    EXPECT_EQ(Count("Haptics: preset Failure"), 2);
    ASSERT_EQ(Kelvo::Lines().size(), reports + 2);
    EXPECT_EQ(Kelvo::Lines().back()["levelComplete"], false);
    Frames(1);
    EXPECT_TRUE(Shown(ui->losePanel));
}

TEST_F(LevelFlowTest, FailingLeavesThePositionSoTheSameLevelIsReplayed) {
    StartLevel();
    events->PlayerBoardIsFull();
    EXPECT_EQ(state->CurrentGameState(), GameState::Fail);
    // Both numbers stay as they were, so loading the scene again picks the same asset and the
    // player sees the same number.
    EXPECT_EQ(catalogue->LevelIndex(), 0);
    EXPECT_EQ(catalogue->ShownLevelIndex(), 1);
    EXPECT_EQ(catalogue->CurrentLevel(), LevelAsset(0));
    EXPECT_EQ(Kelvo::Lines().back()["level"], "1");
    Frames(1);
    EXPECT_TRUE(Shown(ui->losePanel));
    EXPECT_FALSE(Shown(ui->winPanel));
    EXPECT_FALSE(confetti->activeSelf());
}

TEST_F(LevelFlowTest, WithoutAManagerForTheGameTypeNothingIsLoadedOrReported) {
    StartLevel(3, false);
    EXPECT_EQ(LevelAsset(0)->loads, 0);
    EXPECT_TRUE(Kelvo::Lines().empty());
    EXPECT_EQ(settings->gameStatus, GameStatus::Start);
    EXPECT_EQ(state->CurrentGameState(), GameState::Start);
    EXPECT_EQ(
        log->Count(LogLevel::Error, "No level manager for game type Normal; the scene runs without a board."),
        1);
    // Nothing listens to the outcomes.
    events->AllElasticsWereCleared();
    EXPECT_EQ(catalogue->LevelIndex(), 0);
}

TEST_F(LevelFlowTest, WithoutTheApplicationManagerTheSceneRunsWithoutABoard) {
    MakeGameScene();
    Frames(1);
    EXPECT_EQ(log->Count(LogLevel::Error,
                         "No GameManager with a normal level catalogue; the scene runs without a board."),
              1);
    // The scene still goes through its frame: the missing catalogue costs an error line, and the
    // state stays at Start.
    EXPECT_EQ(settings->currentLevel, nullptr);
    EXPECT_EQ(state->CurrentGameState(), GameState::Start);
}

TEST_F(LevelFlowTest, TheManagerIsTheFirstEntryForTheLevelsGameType) {
    MakeGameManager(1);
    Wake();
    GameObject* root = Make("Game");
    // The object stays inactive until the manager list is filled, so the settings wake with the
    // complete list.
    root->SetActive(false);
    root->AddComponent<GameEventsProvider>();
    root->AddComponent<GameStateProvider>();
    auto* ls = root->AddComponent<LevelSettings>();
    auto* daily = root->AddComponent<TickCounter>();
    auto* first = root->AddComponent<TickCounter>();
    auto* second = root->AddComponent<TickCounter>();
    ls->managers = {{GameType::Daily, daily}, {GameType::Normal, first}, {GameType::Normal, second}};
    root->SetActive(true);
    Frames(3);
    EXPECT_EQ(ls->GetLevelManager(), first);
    EXPECT_EQ(first->currentLevel, LevelAsset(0));
    // Three frames give three ticks, so the chosen manager is ticked from the very first frame.
    // The other two share one check, since their counts can only grow from zero.
    EXPECT_EQ(first->ticks, 3);
    EXPECT_EQ(second->ticks + daily->ticks, 0);

    // The type is read from the level at each call, not kept from the start: changing it switches
    // both the returned manager and the stored game type.
    LevelAsset(0)->gameType = GameType::Daily;
    EXPECT_EQ(ls->GetLevelManager(), daily);
    EXPECT_EQ(ls->gameType, GameType::Daily);
    ls->managers.clear();
    EXPECT_EQ(ls->GetLevelManager(), nullptr);
}

TEST_F(LevelFlowTest, AnUndoOnTheBoardIsReportedWithTheShownLevel) {
    MakeGameManager(1);
    Wake();
    // The catalogue holds a single level, so a 12 in the report can only come from the shown
    // number, not from the index. No game scene is built here; the manager and the board are
    // enough.
    catalogue->SetShownLevelIndex(12);
    BoardBuilder board;
    ElasticData* red = board.Colour("Red");
    board.AddBand("Band", red, BoardBuilder::Line({-2, 0}, {2, 0}, 1.0f));
    board.AddRack(5);
    auto* undo = GameObject::Create("Undo", board.root->transform())->AddComponent<UndoController>();
    board.Build();
    board.Play();
    Frames(1);
    HeadlessBackend::Tap(board.ScreenPointOf(board.Band("Band")));
    Frames(2);
    ASSERT_TRUE(undo->CanUndo());
    undo->UndoLastMove();
    ASSERT_FALSE(Kelvo::Lines().empty());
    EXPECT_EQ(Kelvo::Lines().back()["event"], "Undo_Level_12");
    EXPECT_EQ(log->Count(LogLevel::Info, "Undo_Level_12"), 1);
}

TEST_F(LevelFlowTest, AContinuedLevelPlaysOnAndIsReportedLostOnce) {
    StartLevel();
    // Only a failed level can be continued.
    EXPECT_FALSE(classic->LevelContinued());
    EXPECT_EQ(Count("Continue_Level_1"), 0);

    events->PlayerBoardIsFull();
    // Continued before the in-game panel's hiding has ended: it must not go off afterwards.
    Frames(1);
    ASSERT_TRUE(classic->LevelContinued());
    EXPECT_EQ(state->CurrentGameState(), GameState::Play);
    EXPECT_FALSE(Shown(ui->losePanel));
    // Sixty frames leave time for a hiding animation that was not cancelled to finish and switch
    // the panel off.
    Frames(60);
    EXPECT_TRUE(Shown(ui->inGamePanel));
    EXPECT_EQ(ui->inGamePanel->alpha(), 1.0f);
    EXPECT_FALSE(Shown(ui->losePanel));
    EXPECT_EQ(Kelvo::Lines().back()["event"], "Continue_Level_1");
    EXPECT_FALSE(classic->LevelContinued()) << "already playing";

    // Lost again: the panel and the haptic come back, the failure is not reported a second time.
    events->PlayerBoardIsFull();
    Frames(1);
    EXPECT_EQ(state->CurrentGameState(), GameState::Fail);
    EXPECT_TRUE(Shown(ui->losePanel));
    EXPECT_EQ(Count("Haptics: preset Failure"), 2);
    // The haptic count rises to two while the report count stays at one, which separates what the
    // player feels from what is recorded.
    EXPECT_EQ(Count("Fail Level: 1"), 1);
    ASSERT_TRUE(classic->LevelContinued());
    // Unlike the loss, each continue is reported.
    EXPECT_EQ(Count("Continue_Level_1"), 2);

    // Won in the end: completed once, on the same level.
    events->AllElasticsWereCleared();
    EXPECT_EQ(state->CurrentGameState(), GameState::End);
    EXPECT_EQ(catalogue->ShownLevelIndex(), 2);
    int lost = 0, won = 0;
    for (const Json& line : Kelvo::Lines())
        if (line["event"] == "game_finished") (line["levelComplete"].get<bool>() ? won : lost) += 1;
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(PlayerStats::Read().lost, 1);
    EXPECT_EQ(PlayerStats::Read().won, 1);
}

TEST_F(LevelFlowTest, ASkippedLevelAdvancesAsACompletionButIsNoWin) {
    StartLevel();
    classic->LevelSkipped();
    EXPECT_EQ(state->CurrentGameState(), GameState::End);
    EXPECT_EQ(catalogue->ShownLevelIndex(), 2);
    const Json& finished = Kelvo::Lines().back();
    EXPECT_EQ(finished["event"], "game_finished");
    EXPECT_EQ(finished["levelComplete"], true);
    // The completion flag is true as for a win; this property is what tells a skip apart in the
    // reports, and the player's statistics count no win.
    EXPECT_EQ(finished["properties"], (Json{{"skipped", true}}));
    EXPECT_EQ(PlayerStats::Read().won, 0);
    EXPECT_EQ(PlayerStats::Read().streak, 0);
}
