/*
 * Checks how a level catalogue keeps the player's position and how level assets create their
 * boards. The position is three stored numbers: the index into the catalogue, the shown number
 * that keeps counting, and the highest index finished. The tests set these, call an advance or an
 * event, and read them back through Stored; the in-memory currentGameLevelIndex is checked beside
 * them, because forced levels and a full reset make the two differ. The later tests swap in
 * temporary content to load scenes and boards, then return to the shipped content for a real
 * board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "kit/PersistedKeys.h"
#include "levels/DailyLevelsDataController.h"
#include "levels/LevelsDataController.h"
#include "levels/NormalLevelsDataController.h"
#include "levels/PlaySeed.h"
#include "levels/PrefabLevelData.h"
#include "levels/ResourcesGameLevelData.h"
#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/Scene.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/support/TempContentRoot.h"

namespace Keys = Vek::PersistedKeys;

namespace {
class CatalogueTest : public LevelsTest {
  protected:
    LevelsDataController* Catalogue(int count, int restartOnLevel) {
        auto* c = Make("Catalogue")->AddComponent<NormalLevelsDataController>();
        // Levels appends to the fixture's own list, so LevelAsset(i) is entry i of this catalogue
        // only when it is the first one built in the test.
        c->gameLevels = Levels(count);
        c->restartOnLevel = restartOnLevel;
        return c;
    }
};

struct Position {
    int index;
    int shown;
    int highest;
    bool operator==(const Position&) const = default;
};
// Lets the test framework print a readable position when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Position& p) {
    return out << "{index " << p.index << ", shown " << p.shown << ", highest " << p.highest << "}";
}
Position Stored(const LevelsDataController& c) {
    return {c.LevelIndex(), c.ShownLevelIndex(), c.HighestLevelIndex()};
}
}  // namespace

TEST_F(CatalogueTest, FreshStoreStartsAtTheFirstLevel) {
    LevelsDataController* c = Catalogue(3, 0);
    // A highest index of -1 means no level has been finished yet, since 0 would already stand for
    // the first one.
    EXPECT_EQ(Stored(*c), (Position{0, 1, -1}));
    EXPECT_EQ(c->CurrentLevel(), LevelAsset(0));
    EXPECT_EQ(c->Category, Vek::Categories::Level);
}

TEST_F(CatalogueTest, AdvanceWrapsToTheRestartLevelWhileTheShownNumberKeepsCounting) {
    struct Case {
        const char* name;
        int count;
        int restartOnLevel;
        Position before;
        std::vector<Position> afterEachCompletion;
    };
    // Each row lists the position after every completion. In the first, finishing index 4, the
    // last of five, goes back to index 2 while the shown number moves from 5 to 6. From then on
    // the highest index stays at 4, because the finished index only replaces a lower one.
    const Case cases[] = {
        {"five levels, restart at 2",
         5,
         2,
         {0, 1, -1},
         {{1, 2, 0}, {2, 3, 1}, {3, 4, 2}, {4, 5, 3}, {2, 6, 4}, {3, 7, 4}, {4, 8, 4}, {2, 9, 4}}},
        {"a lower index leaves a higher highest", 5, 0, {3, 9, 6}, {{4, 10, 6}, {0, 11, 6}}},
        {"one level replays forever", 1, 0, {0, 1, -1}, {{0, 2, 0}, {0, 3, 0}, {0, 4, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases share one store, so it is emptied to keep the position of one case out of the
        // next.
        PlayerPrefs::DeleteAll();
        LevelsDataController* c = Catalogue(k.count, k.restartOnLevel);
        c->SetCurrentLevelIndex(k.before.index);
        c->SetShownLevelIndex(k.before.shown);
        c->SetHighestLevelIndex(k.before.highest);
        for (size_t i = 0; i < k.afterEachCompletion.size(); ++i) {
            c->IncreaseGameLevelIndex();
            EXPECT_EQ(Stored(*c), k.afterEachCompletion[i]) << "after completion " << i + 1;
            EXPECT_EQ(c->currentGameLevelIndex, k.afterEachCompletion[i].index);
        }
    }
}

TEST_F(CatalogueTest, ValuesLiveUnderTheSharedKeysOfBothCatalogues) {
    LevelsDataController* normal = Catalogue(4, 0);
    auto* daily = Make("Daily")->AddComponent<DailyLevelsDataController>();
    daily->gameLevels = Levels(4);
    normal->IncreaseGameLevelIndex();
    // The default of -9 is a value no position takes here, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::CurrentLevel, -9), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::ShownLevel, -9), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::HighestLevel, -9), 0);
    EXPECT_EQ(Stored(*daily), Stored(*normal));
    // Compared with the daily catalogue's own entry: its levels were appended after the four
    // normal ones, so LevelAsset(1) would be a different object.
    EXPECT_EQ(daily->CurrentLevel(), daily->gameLevels[1].Raw());
}

TEST_F(CatalogueTest, AForcedIndexIsAlwaysPlayedAndStoresNothing) {
    LevelsDataController* c = Catalogue(4, 0);
    c->forceLevelIndex = true;
    c->desiredLevelIndex = 2;
    c->SetShownLevelIndex(5);
    EXPECT_EQ(c->CurrentLevel(), LevelAsset(2));
    // Completing normally advances all three numbers. With a forced index the level stays at 2,
    // the shown number stays at 5 and the highest stays at -1.
    c->CompleteEvent();
    EXPECT_EQ(c->currentGameLevelIndex, 2);
    EXPECT_EQ(Stored(*c), (Position{0, 5, -1}));
    EXPECT_EQ(c->CurrentLevel(), LevelAsset(2));

    // Past the end: the advance settles on the last index.
    c->desiredLevelIndex = 9;
    c->IncreaseGameLevelIndex();
    EXPECT_EQ(c->currentGameLevelIndex, 3);
    EXPECT_EQ(Stored(*c), (Position{0, 5, -1}));
}

TEST_F(CatalogueTest, AnIndexOutsideTheCatalogueFallsBackToTheRestartLevel) {
    LevelsDataController* c = Catalogue(4, 1);
    c->SetCurrentLevelIndex(12);
    EXPECT_EQ(c->CurrentLevel(), LevelAsset(1));
    EXPECT_EQ(
        log->Count(LogLevel::Warning,
                   "Level index 12 is outside the catalogue of 4 levels; playing restartOnLevel 1 instead."),
        1);
    // Stored, so completing it moves on to the level after it instead of replaying the fallback.
    EXPECT_EQ(c->LevelIndex(), 1);
    c->IncreaseGameLevelIndex();
    EXPECT_EQ(c->LevelIndex(), 2);

    // A forced index past the end plays the fallback too, but stores nothing.
    c->forceLevelIndex = true;
    // An index below zero counts as outside too. The restart level 1 is played, while the stored
    // index keeps the 2 reached above.
    c->desiredLevelIndex = -1;
    EXPECT_EQ(c->CurrentLevel(), LevelAsset(1));
    EXPECT_EQ(c->LevelIndex(), 2);

    // With the fallback outside as well there is nothing to play.
    c->restartOnLevel = 7;
    EXPECT_EQ(c->CurrentLevel(), nullptr);
    EXPECT_EQ(log->CountContaining(LogLevel::Error, "there is no level to play"), 1);
    // An empty catalogue also gives null. This call comes after the error count, so anything it
    // logs cannot disturb that check.
    EXPECT_EQ(Catalogue(0, 0)->CurrentLevel(), nullptr);
}

TEST_F(CatalogueTest, ReportsCarryTheShownNumberOfTheLevelPlayed) {
    LevelsDataController* c = Catalogue(3, 0);
    c->SetShownLevelIndex(7);
    // Fixes the seed that the next Begin takes up, so the properties of the start report can be
    // compared exactly.
    PlaySeed::UseNext(41);
    PlaySeed::Begin();
    c->StartEvent();
    c->UndoEvent();
    c->FailEvent();
    // This is the one call of the five that moves the position. Its own report still carries 7,
    // because it is sent before the advance, and the start that follows carries 8.
    c->CompleteEvent();
    c->StartEvent();

    const auto& lines = Kelvo::Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_EQ(lines[0]["level"], "7");
    EXPECT_EQ(lines[0]["properties"], (Json{{"seed", 41}}));
    EXPECT_EQ(lines[1]["event"], "Undo_Level_7");
    EXPECT_EQ(lines[2]["event"], "game_finished");
    EXPECT_EQ(lines[2]["levelComplete"], false);
    EXPECT_EQ(lines[2]["level"], "7");
    EXPECT_EQ(lines[3]["levelComplete"], true);
    EXPECT_EQ(lines[3]["level"], "7");
    EXPECT_EQ(lines[3]["score"], 0.0);
    EXPECT_EQ(lines[4]["level"], "8");
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Start Level: 7", "Undo_Level_7", "Fail Level: 7",
                                                     "Complete Level: 7", "Start Level: 8"}));
    // Failing and undoing never move the position.
    EXPECT_EQ(Stored(*c), (Position{1, 8, 0}));
}

TEST_F(CatalogueTest, WaitForFrameToStartReportsAfterAQuarterSecond) {
    LevelsDataController* c = Catalogue(1, 0);
    c->StartCoroutine(c->WaitForFrameToStart());
    // The checks fall at 0.2 and 0.3 seconds, on either side of the quarter second.
    Seconds(0.2);
    EXPECT_TRUE(Kelvo::Lines().empty());
    Seconds(0.1);
    ASSERT_EQ(Kelvo::Lines().size(), 1u);
    EXPECT_EQ(Kelvo::Lines()[0]["event"], "game_started");
}

TEST_F(CatalogueTest, PerLevelStatusIsKeyedByTheAssetName) {
    // No catalogue is needed: the keys are built from the asset's name, so renaming an asset would
    // leave its saved status behind under the old name.
    Levels(1);
    TestLevel* level = LevelAsset(0);
    EXPECT_FALSE(level->HasLevelStatus());
    // A level without a saved status reads as 0, so HasLevelStatus is needed to tell that from a
    // saved 0.
    EXPECT_EQ(level->LoadLevelStatus(), 0.0f);
    level->SaveLevelStatus(0.75f);
    EXPECT_TRUE(level->HasLevelStatus());
    EXPECT_EQ(PlayerPrefs::GetFloat("Level_Level1", 0.0f), 0.75f);
    // Saving a status sets neither flag; completion and unlocking have keys of their own.
    EXPECT_FALSE(level->HasCompleted());
    EXPECT_FALSE(level->HasUnlocked());
    level->SetFirstCompletion();
    level->SetFirstUnlock();
    EXPECT_TRUE(level->HasCompleted());
    EXPECT_TRUE(level->HasUnlocked());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCompleted_Level1", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelUnlocked_Level1", 0), 1);
}

TEST_F(CatalogueTest, ReloadLoadsTheActiveSceneAgainAndFullResetKeepsTheStoredPosition) {
    TempContentRoot content;
    content.Scene("Start", R"({"objects": []})");
    content.Scene("Game", R"({"objects": [{"id": 1, "name": "Marker"}]})");
    LevelsDataController* c = Catalogue(3, 0);
    // The catalogue has to outlive the scene loads below, or the pointer would be left dangling
    // after the first one.
    DontDestroyOnLoad(c->gameObject());
    // Stored and in-memory index both start at 2, so the end of the test can show that a full
    // reset clears only the in-memory one.
    c->SetCurrentLevelIndex(2);
    c->currentGameLevelIndex = 2;
    SceneManager::LoadScene("Game");
    Frames(1);
    const int first = GameObject::Find("Marker")->GetInstanceID();

    c->Reload();
    Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene()->name, "Game");
    const int second = GameObject::Find("Marker")->GetInstanceID();
    EXPECT_NE(second, first);

    c->FullReset();
    Frames(1);
    EXPECT_NE(GameObject::Find("Marker")->GetInstanceID(), second);
    EXPECT_EQ(c->currentGameLevelIndex, 0);
    EXPECT_EQ(c->LevelIndex(), 2);
}

TEST_F(CatalogueTest, LevelAssetsCreateTheirBoardOrLogWhyNot) {
    TempContentRoot content;
    std::filesystem::create_directories(Content::Root() + "/Resources/Levels");
    // The object has a transform and a child but no components, and the loader's error points at
    // that very place in the file.
    content.Write("Resources/Levels/Tilted.json", R"({"objects": [{"id": 1, "name": "Tilted",
        "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90]}, "children": [{"id": 2, "name": "Nail"}]}]})");
    ResourcesGameLevelData fromResources;
    fromResources.name = "Level7";
    fromResources.address = "Tilted";
    // Not a board: nothing is created, and the log says why.
    EXPECT_EQ(fromResources.LoadData(), nullptr);
    EXPECT_EQ(log->CountContaining(LogLevel::Error,
                                   "Tilted.json: /objects/0/components: expected a PrefabController"),
              1);

    // A shipped board is created where its template stands.
    Content::SetRoot("");
    fromResources.address = "Level1";
    const GameObject* shipped = Resources::Load<GameObject>("Levels/Level1");
    ASSERT_NE(shipped, nullptr);
    GameObject* board = fromResources.LoadData();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->activeInHierarchy());
    EXPECT_EQ(board->transform()->parent(), nullptr);
    // The position and rotation are compared with the template's own, within small tolerances for
    // rounding.
    EXPECT_LT(Vector3::Distance(board->transform()->position(), shipped->transform()->position()), 1e-5f);
    EXPECT_LT(Quaternion::Angle(board->transform()->rotation(), shipped->transform()->rotation()), 1e-3f);
    EXPECT_EQ(board->transform()->childCount(), shipped->transform()->childCount());

    // The address is looked up under Levels/, and the message names both the asset and the full
    // path tried.
    fromResources.address = "Missing";
    EXPECT_EQ(fromResources.LoadData(), nullptr);
    EXPECT_EQ(
        log->Count(LogLevel::Error,
                   "Level \"Level7\": no board template at \"Levels/Missing\"; the level has no board."),
        1);

    PrefabLevelData fromPrefab;
    EXPECT_EQ(fromPrefab.LoadData(), nullptr);
    GameObject* template_ = Make("Template");
    // This pose is away from the origin and turned on purpose: unlike a board from resources, a
    // prefab copy ignores its template's pose and stands at the origin without rotation.
    template_->transform()->SetPositionAndRotation({4, 5, 6}, Quaternion::Euler(0, 0, 30));
    fromPrefab.levelPrefab = template_;
    GameObject* copy = fromPrefab.LoadData();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, template_);
    EXPECT_LT(Vector3::Distance(copy->transform()->position(), Vector3::zero()), 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value. An unrotated
    // copy gives 1, while the template's 30 degrees would give cos 15°, about 0.966, and fail.
    EXPECT_NEAR(std::abs(copy->transform()->rotation().w), 1.0f, 1e-5f);
}
