/*
 * Checks how a board is prepared when it is created: which bands get hidden, what a hidden band
 * shows, and how the board is turned and its curves rebuilt. The BoardPrepTest cases set up a
 * small board, put settings on the Prep() component, let creation run the preparation, then read
 * back flags, materials, positions and log entries. Settings and PlayerPrefs have to be in place
 * before creation, because the preparation reads them there. One test copies a template instead,
 * and the last checks the random share alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "puzzle/CurvedLineRenderer.h"
#include "tests/boardprep/BoardPrepFixture.h"

namespace {

// Logged when a pick finds no covered band left. The tests count it to see how often picking
// failed, so the wording has to stay in step with what the preparation logs.
const char* const NoCoveredLeft =
    "[EDITORPREFABCOLORASSIGN] Couldnt find Not Playable elastic. Stopping process "
    "of assigning hiddens...";

using Row = HiddenPercentageByDifficulty;

// The share is taken of all bands, the roof included, and a half rounds to the even number. Nine
// covered bands and the roof make ten: 0.25 gives 2.5 and so 2, 0.35 gives 3.5 and so 4. Both ends
// of each row are equal, so the drawn share is fixed. In the last case 0.5 of twelve bands asks
// for six, but three are covered; the single log entry shows that picking stops at the first
// failure instead of trying three more times.
TEST_F(BoardPrepTest, HidesTheRoundedShareOfCoveredBandsAndClearsStoredFlags) {
    struct Case {
        const char* name;
        LevelDifficulty difficulty;
        std::vector<Row> rows;
        int covered, free;
        size_t hidden;
        int failedPicks;
    };
    const Case cases[] = {
        {"2.5 rounds to 2", LevelDifficulty::Easy, {{LevelDifficulty::Easy, 0.25f, 0.25f}}, 9, 0, 2, 0},
        {"3.5 rounds to 4", LevelDifficulty::Easy, {{LevelDifficulty::Easy, 0.35f, 0.35f}}, 9, 0, 4, 0},
        {"a zero share only clears", LevelDifficulty::Easy, {{LevelDifficulty::Easy, 0, 0}}, 9, 0, 0, 0},
        {"no row for the difficulty", LevelDifficulty::Hard, {{LevelDifficulty::Easy, 1, 1}}, 9, 0, 0, 0},
        {"the first row of the difficulty counts",
         LevelDifficulty::Medium,
         {{LevelDifficulty::Easy, 1, 1},
          {LevelDifficulty::Medium, 0.25f, 0.25f},
          {LevelDifficulty::Medium, 1, 1}},
         9,
         0,
         2,
         0},
        {"the uncovered roof is never hidden",
         LevelDifficulty::Easy,
         {{LevelDifficulty::Easy, 1, 1}},
         9,
         0,
         9,
         1},
        {"fewer covered bands than asked",
         LevelDifficulty::Easy,
         {{LevelDifficulty::Easy, 0.5f, 0.5f}},
         3,
         8,
         3,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all the cases, so the previous board, the pointer into it and the log
        // are dropped first; otherwise the failed picks of one case would count in the next.
        level.reset();
        prep = nullptr;
        log->entries.clear();

        CoveredBoard(c.covered, c.free);
        // Setting every flag beforehand makes the cases that expect 0 meaningful: they pass only
        // if the preparation clears what was stored.
        for (BasicElastic* band : Level().bands) band->isHidden = true;  // flags stored with the template
        Prep().haveHidden = true;
        Prep().difficulty = c.difficulty;
        Prep().hiddenSettings = c.rows;
        Create();

        std::vector<std::string> hidden = HiddenNames();
        EXPECT_EQ(hidden.size(), c.hidden);
        // rfind with position 0 can match only at the start, so this is a prefix test: the covered
        // bands are the ones named Under.
        for (const std::string& name : hidden) EXPECT_EQ(name.rfind("Under", 0), 0u) << name;
        EXPECT_EQ(log->Count(LogLevel::Info, NoCoveredLeft), c.failedPicks);
    }
}

// With haveHidden off the row asking for every band has no effect, and nothing is cleared either:
// even the uncovered roof keeps its flag.
TEST_F(BoardPrepTest, WithoutHiddenBandsTheStoredFlagsStay) {
    CoveredBoard(3, 1);
    Level().Band("Roof")->isHidden = true;
    Level().Band("Under1")->isHidden = true;
    Prep().haveHidden = false;
    Prep().hiddenSettings = {{LevelDifficulty::Easy, 1, 1}};
    Create();
    EXPECT_EQ(HiddenNames(), (std::vector<std::string>{"Roof", "Under1"}));
}

TEST_F(BoardPrepTest, TheHiddenBandsAreARandomChoiceAmongTheCovered) {
    CoveredBoard(9, 0);
    Prep().hiddenSettings = {{LevelDifficulty::Easy, 0.25f, 0.25f}};
    Create();
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        // Calling the assignment again on the same list also shows that each pass clears the picks
        // of the one before: without that, the count would grow beyond two.
        Prep().AssignHiddens(Prep().allElastics);
        std::vector<std::string> hidden = HiddenNames();
        ASSERT_EQ(hidden.size(), 2u);
        seen.insert(hidden.begin(), hidden.end());
    }
    // Two names would mean the same pair came up in all twenty passes, which a random choice among
    // nine bands practically rules out.
    EXPECT_GT(seen.size(), 2u);
    EXPECT_EQ(seen.count("Roof"), 0u);
    // The caller's list keeps its order.
    EXPECT_EQ(Prep().allElastics.front(), Level().Band("Roof"));
}

TEST_F(BoardPrepTest, AHiddenBandShowsTheHiddenMaterialOnlyWhileCovered) {
    CoveredBoard(1, 0);
    Prep().haveHidden = true;
    Prep().hiddenSettings = {{LevelDifficulty::Easy, 1, 1}};
    Create();
    Frames(1);
    BasicElastic* roof = Level().Band("Roof");
    BasicElastic* under = Level().Band("Under0");
    ASSERT_TRUE(under->isHidden);
    ElasticData* red = Level().Colour("Red");
    // Compares the shared material by pointer, so it tells which material object is in use, not
    // whether two look alike.
    auto shown = [](const Elastic* band) { return band->meshRenderer->sharedMaterial.Raw(); };
    EXPECT_EQ(shown(roof), red->elasticMaterial.Raw());
    EXPECT_EQ(shown(under), Level().hiddenMaterial);

    // Touching the roof uncovers the band below, and undoing the touch covers it again. No frame
    // runs in between, so the material has to change within the call itself, while isHidden is not
    // what is being switched here.
    roof->Touched(roof->colliders.front()->transform()->position());
    EXPECT_EQ(shown(under), red->elasticMaterial.Raw());
    roof->Undo();
    EXPECT_EQ(shown(under), Level().hiddenMaterial);
}

TEST_F(BoardPrepTest, CreationStillTurnsAndRebuildsWhenTheHiddenPicksRunOut) {
    CoveredBoard(3, 8);
    Prep().haveHidden = true;
    Prep().hiddenSettings = {{LevelDifficulty::Easy, 0.5f, 0.5f}};
    // The number stored under BEATEN_ and the board's name sets the turn: 1 gives a quarter turn,
    // taking right to up, and 2, used in a later test, gives a half turn.
    PlayerPrefs::SetInt("BEATEN_Board", 1);
    Rotator();

    // A curve on the roof from its left end one unit along x, wired as the band's shape driver's.
    BasicElastic* roof = Level().Band("Roof");
    // The curve hangs below the roof so that it turns with the board. Its points start at x 0 and
    // 1 on y 0; after the quarter turn they lie on x 0 with y rising, which tells a line built
    // after the turn from one built before it.
    GameObject* curveObject = GameObject::Create("Curve", roof->transform());
    auto* line = curveObject->AddComponent<LineRenderer>();
    auto* curve = curveObject->AddComponent<CurvedLineRenderer>();
    curve->line = line;
    curve->lineASegmentSize = 0.25f;
    for (float x : {0.0f, 1.0f}) {
        GameObject* point = GameObject::Create("Point", curveObject->transform());
        point->transform()->SetPosition({x, 0, 5});
        curve->curveA.push_back(point->AddComponent<CurvedLinePoint>());
    }
    roof->elasticManager->curvedLineRenderer = curve;

    Create();
    EXPECT_EQ(HiddenNames(), (std::vector<std::string>{"Under0", "Under1", "Under2"}));
    // Six hidden bands are asked for and three can be had. The checks that follow show that
    // running out ends only the picking, not the steps after it.
    EXPECT_EQ(log->Count(LogLevel::Info, NoCoveredLeft), 1);
    Vector3 right = Level().board->transform()->rotation() * Vector3::right();
    EXPECT_NEAR((right - Vector3::up()).magnitude(), 0.0f, 1e-5f);
    // Rebuilt after the turn, before the first frame: the curve runs along y now.
    ASSERT_GT(line->positionCount(), 1);
    for (int i = 0; i < line->positionCount(); ++i) EXPECT_NEAR(line->GetPosition(i).x, 0.0f, 1e-5f) << i;
    EXPECT_GT(line->GetPosition(1).y, 0.0f);
}

TEST_F(BoardPrepTest, EmptyEntriesAreDroppedBeforeThePreparation) {
    CoveredBoard(2, 0);
    Prep().haveHidden = true;
    Prep().hiddenSettings = {{LevelDifficulty::Easy, 1, 1}};
    PlayerPrefs::SetInt("BEATEN_Board", 2);
    Rotator();
    GameObject* gone = GameObject::Create("Gone");
    // The reference is taken before the object is destroyed, so the list gets two kinds of empty
    // entry: one that was null from the start and one whose band is gone.
    Ref<Elastic> destroyed(gone->AddComponent<BasicElastic>());
    DestroyImmediate(gone);

    Prep().allElastics.assign(Level().bands.begin(), Level().bands.end());
    // The empty entries go in the middle and at the end; the three live bands must come out in
    // their old order.
    Prep().allElastics.insert(Prep().allElastics.begin() + 1, nullptr);
    Prep().allElastics.push_back(destroyed);
    Level().AddRack(5);
    Level().Build();

    EXPECT_EQ(Prep().allElastics, (std::vector<Ref<Elastic>>{Level().Band("Roof"), Level().Band("Under0"),
                                                             Level().Band("Under1")}));
    EXPECT_EQ(HiddenNames(), (std::vector<std::string>{"Under0", "Under1"}));
    Vector3 right = Level().board->transform()->rotation() * Vector3::right();
    EXPECT_NEAR((right + Vector3::right()).magnitude(), 0.0f, 1e-5f);
}

TEST_F(BoardPrepTest, InstantiatingATemplatePreparesTheCopyOnly) {
    // A template outside every live scene, turned once before.
    Scene templates;
    GameObject* board = GameObject::Create("Board7", &templates);
    GameObject* turned = GameObject::Create("Turned", board->transform());
    auto* rotator = board->AddComponent<PrefabLevelRotator>();
    rotator->rotatingTransform = turned->transform();
    auto* colours = board->AddComponent<PrefabElasticsGroupColorChanger>();
    colours->randomColorsEveryGame = true;
    auto* preparation = board->AddComponent<EditorPrefabColorAssign>();
    preparation->levelRotator = rotator;
    preparation->colorChanger = colours;
    // The key carries the copy's name, with the suffix that Instantiate adds, and must be set
    // before the call because the copy is prepared during it.
    PlayerPrefs::SetInt("BEATEN_Board7(Clone)", 1);

    GameObject* copy = Instantiate(board, Vector3::zero(), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    auto* prepared = copy->GetComponent<EditorPrefabColorAssign>();
    // References between components of the template must point to the copy's own components; left
    // as they were, preparing the copy would turn and recolour the template.
    EXPECT_EQ(prepared->levelRotator, copy->GetComponent<PrefabLevelRotator>());
    EXPECT_EQ(prepared->colorChanger, copy->GetComponent<PrefabElasticsGroupColorChanger>());
    EXPECT_EQ(prepared->levelRotator->prefabName, "Board7(Clone)");
    Transform* copyTurned = copy->transform()->GetChild(0);
    EXPECT_NEAR((copyTurned->rotation() * Vector3::right() - Vector3::up()).magnitude(), 0.0f, 1e-5f);
    // The copy's (empty) groups were asked for new colours.
    EXPECT_EQ(Sent("PREFABELASTICSGROUPCOLORCHANGER",
                   "MatchingColorGroup is empty. Make sure you added the elastics from the EditorColorAssign "
                   "script."),
              1);
    // The template keeps what it stores.
    EXPECT_EQ(rotator->prefabName, "");
    EXPECT_EQ(turned->transform()->rotation() * Vector3::right(), Vector3::right());
}

// The fixed seed makes the draws repeatable. A row with equal ends must return exactly that value,
// which the tests with fixed shares above depend on.
TEST(HiddenPercentageByDifficultyTest, DrawsWithinTheRowBothEndsIncluded) {
    Random::InitState(3);
    Row row{LevelDifficulty::Hard, 0.2f, 0.4f};
    for (int i = 0; i < 50; ++i) {
        float p = row.GetRandomPercentage();
        EXPECT_GE(p, 0.2f);
        EXPECT_LE(p, 0.4f);
    }
    EXPECT_EQ((Row{LevelDifficulty::Easy, 0.3f, 0.3f}.GetRandomPercentage()), 0.3f);
}

}  // namespace
