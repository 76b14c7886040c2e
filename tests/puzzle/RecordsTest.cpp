/*
 * Tests the small records and providers behind the puzzle: drawing colours from a palette, finding
 * a row by kind, holding the game state and raising events. Palettes and lookup tables are filled
 * by hand in each test, and no board is built; Level() only lends colours and a nail template.
 * Failed draws and lookups are judged by their return value and by the log the fixture captures.
 * Since draws are random, the tests check distinctness, membership and frequency rather than a
 * fixed order.
 */
#include <gtest/gtest.h>

#include <set>

#include "puzzle/ElasticDatasProvider.h"
#include "puzzle/ElasticTypeDatas.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/NailsPrefabsData.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace {

// Has to follow the wording the palette logs; if the two drift apart, the counts that expect a
// message fall to zero.
const char* const Exhausted = "No more available datas!! The amount requested is too big. Failed process...";

class RecordsTest : public PuzzleTest {
  protected:
    // A palette of the given colours, in order.
    static void Fill(ElasticTypeDatas& palette, std::initializer_list<ElasticData*> colours) {
        // Duplicates are kept, which the test of a colour listed twice relies on.
        for (ElasticData* c : colours) palette.elasticDatas.push_back(c);
    }
};

TEST_F(RecordsTest, DrawsDistinctColoursThenNullsOnceThePaletteIsExhausted) {
    ElasticData* red = Level().Colour("Red");
    ElasticData* blue = Level().Colour("Blue");
    ElasticData* green = Level().Colour("Green");
    ElasticTypeDatas palette;
    Fill(palette, {red, blue, green});

    struct Case {
        int amount;
        int colours;
        int nulls;
    };
    // A negative amount acts like zero: -2 gives an empty list and no message. Asking for 5 from 3
    // colours gives three distinct ones, then two nulls, with one message per null rather than one
    // per call.
    for (Case c : {Case{0, 0, 0}, Case{-2, 0, 0}, Case{2, 2, 0}, Case{3, 3, 0}, Case{5, 3, 2}}) {
        SCOPED_TRACE(c.amount);
        log->entries.clear();
        std::vector<Ref<ElasticData>> drawn = palette.GetAmountOfDatas(c.amount);
        ASSERT_EQ(static_cast<int>(drawn.size()), std::max(c.amount, 0));
        // A colour drawn twice would merge in the set and leave it smaller than c.colours.
        std::set<ElasticData*> distinct;
        for (int i = 0; i < c.colours; ++i) distinct.insert(drawn[i].Get());
        EXPECT_EQ(static_cast<int>(distinct.size()), c.colours);
        for (int i = c.colours; i < static_cast<int>(drawn.size()); ++i) EXPECT_FALSE(drawn[i]);
        EXPECT_EQ(Sent("ELASTICTYPEDATAS", Exhausted), c.nulls);
    }
}

TEST_F(RecordsTest, RandomDataSkipsOwnedColoursByIdentity) {
    ElasticData* red = Level().Colour("Red");
    ElasticData* blue = Level().Colour("Blue");
    // Same name, another asset: a different colour.
    BasicElasticData otherRed;
    otherRed.name = "Red";
    ElasticTypeDatas palette;
    Fill(palette, {red, blue, &otherRed});

    // One draw could land on otherRed by luck, one time in three if the exclusion were ignored;
    // twenty in a row practically cannot.
    for (int i = 0; i < 20; ++i) {
        Ref<ElasticData> drawn = palette.GetRandomData({red, blue});
        EXPECT_EQ(drawn.Raw(), &otherRed);
    }
    // With each entry excluded the draw gives null and one message. The log is not cleared in this
    // test, so the count of 1 also shows that the twenty draws above logged nothing.
    EXPECT_FALSE(palette.GetRandomData({red, blue, &otherRed}));
    EXPECT_EQ(Sent("ELASTICTYPEDATAS", Exhausted), 1);
}

TEST_F(RecordsTest, ColourListedTwiceIsTwiceAsLikely) {
    ElasticData* red = Level().Colour("Red");
    ElasticData* blue = Level().Colour("Blue");
    ElasticTypeDatas palette;
    Fill(palette, {red, red, blue});
    int reds = 0;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i)
        if (palette.GetRandomData({}).Raw() == red) ++reds;
    // A fair run of 3000 draws strays from 2/3 by about 0.009, so 0.05 leaves ample room. Treating
    // the two reds as one entry would give about 0.5 and fail.
    EXPECT_NEAR(reds / static_cast<double>(draws), 2.0 / 3.0, 0.05);
}

TEST_F(RecordsTest, LookupsByKindTakeTheFirstRowAndReportMissingKinds) {
    ElasticTypeDatas first, second;
    ElasticDatasProvider provider;
    provider.links.push_back({ElasticType::Basic, &first, nullptr});
    provider.links.push_back({ElasticType::Basic, &second, nullptr});
    ASSERT_NE(provider.GetElasticTypeLinkFromType(ElasticType::Basic), nullptr);
    EXPECT_EQ(provider.GetElasticTypeLinkFromType(ElasticType::Basic)->datas.Raw(), &first);
    // The message shows this kind as the bare number 7, while Basic is written by name further
    // down.
    EXPECT_EQ(provider.GetElasticTypeLinkFromType(static_cast<ElasticType>(7)), nullptr);
    EXPECT_EQ(Sent("ELASTICDATASPROVIDER", "Could not get ElasticDatas from type: 7. Make sure it exists!"),
              1);
    provider.links.clear();
    EXPECT_EQ(provider.GetElasticTypeLinkFromType(ElasticType::Basic), nullptr);
    EXPECT_EQ(
        Sent("ELASTICDATASPROVIDER", "Could not get ElasticDatas from type: Basic. Make sure it exists!"), 1);

    NailsPrefabsData nails;
    EXPECT_EQ(nails.GetPrefbFromType(NailType::Basic), nullptr);
    // Counted by level, without a tag, unlike the tagged messages checked through Sent above.
    EXPECT_EQ(log->Count(LogLevel::Error, "Couldnt get nail prefab with type: Basic."), 1);
    nails.prefabsData.push_back({NailType::Basic, Level().nailTemplate});
    EXPECT_EQ(nails.GetPrefbFromType(NailType::Basic), Level().nailTemplate);
}

TEST_F(RecordsTest, StateChangesNotifyEvenWhenTheStateIsAlreadyHeld) {
    GameStateProvider* state = Make("State")->AddComponent<GameStateProvider>();
    EXPECT_EQ(state->CurrentGameState(), GameState::Start);
    std::vector<GameState> seen;
    // Listeners hear of changes only; the starting state has to be read from CurrentGameState().
    state->OnGameStateChange.AddListener([&](GameState s) { seen.push_back(s); });
    state->ChangeGameState(GameState::Play);
    state->ChangeGameState(GameState::Play);
    state->ChangeGameState(GameState::End);
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::Play, GameState::Play, GameState::End}));
    EXPECT_EQ(state->CurrentGameState(), GameState::End);
}

TEST_F(RecordsTest, EventsCallListenersInOrderAndNestRaisesInsideListeners) {
    GameEventsProvider* events = Make("Events")->AddComponent<GameEventsProvider>();
    // Nothing listens yet: raising does nothing.
    events->PlayerBoardIsFull();
    events->ElasticWasSelected(nullptr);

    std::vector<std::string> calls;
    // A raise inside a listener runs to its end before the outer one goes on, so "cleared" lands
    // between "first" and "second". A queued raise would give first, second, cleared.
    events->OnElasticSelected.AddListener([&](Elastic*) {
        calls.push_back("first");
        events->AllElasticsWereCleared();
    });
    events->OnElasticSelected.AddListener([&](Elastic*) { calls.push_back("second"); });
    events->OnAllElasticsCleared.AddListener([&] { calls.push_back("cleared"); });
    events->ElasticWasSelected(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "cleared", "second"}));
}

}  // namespace
