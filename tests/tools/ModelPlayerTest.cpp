// The model player on small code-built boards (its choices, its undos and what they cost), the win
// curve's checks and text plot, and the economy it reads from the shipped content.
#include <gtest/gtest.h>

#include <random>

#include "economy/PriceList.h"
#include "platform/content/Resources.h"
#include "solver/BoardModel.h"
#include "solver/PlayModel.h"
#include "tests/puzzle/PuzzleFixture.h"
#include "tools/ModelPlayer.h"
#include "tools/WinCurve.h"

namespace {

class ModelPlayerTest : public PuzzleTest {
  protected:
    // Free bands side by side, one per colour letter, named F0, F1, ...
    void Row(const std::string& colours) {
        for (size_t i = 0; i < colours.size(); ++i) {
            const float x = -8.0f + 2.0f * static_cast<float>(i);
            Level().AddBand("F" + std::to_string(i), Level().Colour(std::string(1, colours[i])),
                            BoardBuilder::Line({x, 0}, {x + 1, 0}, 0));
        }
    }
    // A chain: each band lies on the next, so the only order is the listed one.
    void Chain(const std::string& colours) {
        for (size_t i = 0; i < colours.size(); ++i)
            Level().AddBand("B" + std::to_string(i), Level().Colour(std::string(1, colours[i])),
                            BoardBuilder::Line({-1, 0}, {1, 0}, static_cast<float>(colours.size() - i)));
    }
    BoardModel Start(int rackSlots) {
        Level().AddRack(rackSlots);
        Level().Build();
        Frames(1);
        Level().Play();
        return BoardModel::Capture();
    }
};

// Which free band the player takes, given what it has already taken.
TEST_F(ModelPlayerTest, ChoosesTheTapAPersonWould) {
    struct Case {
        std::string what;
        std::string row;
        int rackSlots;
        std::vector<std::string> taken;
        std::vector<std::string> expected;  // any of these
    };
    const Case cases[] = {
        {"the third copy of a colour on the rack", "RRGRB", 7, {"F0", "F1"}, {"F3"}},
        {"a colour whose three are all free", "RGBGG", 7, {}, {"F1", "F3", "F4"}},
        {"the pair whose third copy is free", "RGRBGG", 7, {"F0", "F1"}, {"F4", "F5"}},
        {"with two slots left, a three that fits before a new colour",
         "RGBYPRR",
         5,
         {"F0", "F1", "F2"},
         {"F5", "F6"}},
    };
    for (const Case& c : cases) {
        level.reset();
        Row(c.row);
        BoardModel model = Start(c.rackSlots);
        PlayModel play(model);
        for (const std::string& name : c.taken)
            ASSERT_EQ(play.TapBand(model.BandIndex(name)).result, PlayModel::TapResult::Taken) << c.what;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            std::mt19937 random(seed);
            const int band = ModelPlayer::Choose(play, {}, random);
            ASSERT_GE(band, 0) << c.what;
            EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), model.bands[band].name),
                      c.expected.end())
                << c.what << ": chose " << model.bands[band].name;
        }
    }
}

TEST_F(ModelPlayerTest, AHiddenCoveredBandShowsNoColour) {
    // Free: a red and a blue. Under the blue lie two blues; hidden, they count for nothing, shown they
    // make blue the colour with more copies in sight.
    for (bool hidden : {false, true}) {
        level.reset();
        Level().AddBand("Red", Level().Colour("R"), BoardBuilder::Line({-6, 0}, {-5, 0}, 0));
        Level().AddBand("Red2", Level().Colour("R"), BoardBuilder::Line({-3, 3}, {-2, 3}, 0));
        Level().AddBand("Red3", Level().Colour("R"), BoardBuilder::Line({-3, -3}, {-2, -3}, 2));
        Level().AddBand("Cover", Level().Colour("G"), BoardBuilder::Line({-3.5f, -3}, {-1.5f, -3}, 3));
        Level().AddBand("Blue", Level().Colour("B"), BoardBuilder::Line({2, 0}, {5, 0}, 2));
        Level().AddBand("Blue2", Level().Colour("B"), BoardBuilder::Line({3, -1}, {3, 1}, 1));
        Level().AddBand("Blue3", Level().Colour("B"), BoardBuilder::Line({4, -1}, {4, 1}, 1));
        Level().AddBand("G2", Level().Colour("G"), BoardBuilder::Line({7, 0}, {8, 0}, 0));
        Level().AddBand("G3", Level().Colour("G"), BoardBuilder::Line({7, 3}, {8, 3}, 0));
        Level().Band("Blue2")->isHidden = hidden;
        Level().Band("Blue3")->isHidden = hidden;
        Level().Band("Red3")->isHidden = hidden;
        BoardModel model = Start(7);
        PlayModel play(model);
        std::mt19937 random(1);
        // Shown: blue has three in sight, red three, green three; blue also frees two blues. Hidden:
        // red and blue have one or two in sight, green (Cover, G2, G3) three, so green leads.
        const std::string chosen = model.bands[ModelPlayer::Choose(play, {}, random)].name;
        if (hidden)
            EXPECT_TRUE(chosen == "Cover" || chosen == "G2" || chosen == "G3") << chosen;
        else
            EXPECT_EQ(chosen, "Blue");
    }
}

// A chain on a rack one slot short cannot be won: the player undoes while the purse allows, freebies
// first, then coins at the stepping prices, and loses when it cannot pay.
TEST_F(ModelPlayerTest, UndoesAtADeadEndWhileThePurseAllows) {
    struct Case {
        std::string what;
        int rackSlots;
        ModelPlayer::Purse purse;
        bool won;
        int undos, freeUndos;
        double spent, coinsLeft;
    };
    const Case cases[] = {
        {"room for the chain", 7, {0, 0, {40}}, true, 0, 0, 0, 0},
        {"no purse", 6, {0, 0, {40}}, false, 0, 0, 0, 0},
        {"two freebies", 6, {2, 0, {40}}, false, 2, 2, 0, 0},
        {"coins for one undo", 6, {0, 100, {40, 80}}, false, 1, 0, 40, 60},
        {"the last price repeats", 6, {1, 200, {40, 60}}, false, 4, 1, 160, 40},
    };
    for (const Case& c : cases) {
        level.reset();
        Chain("RGBRGBRGB");
        BoardModel model = Start(c.rackSlots);
        ModelPlayer::Purse purse = c.purse;
        std::mt19937 random(1);
        std::vector<int> moves;
        const ModelPlayer::Game game =
            ModelPlayer::Play(PlayModel(model), purse, random, [&](int move) { moves.push_back(move); });
        EXPECT_EQ(game.won, c.won) << c.what;
        EXPECT_EQ(game.undos, c.undos) << c.what;
        EXPECT_EQ(game.freeUndos, c.freeUndos) << c.what;
        EXPECT_EQ(game.coinsSpent, c.spent) << c.what;
        EXPECT_EQ(purse.coins, c.coinsLeft) << c.what;
        EXPECT_EQ(purse.undoFreebies, 0) << c.what;
        EXPECT_EQ(std::count(moves.begin(), moves.end(), ModelPlayer::Undo), c.undos) << c.what;
        EXPECT_EQ(static_cast<int>(moves.size()), game.taps + game.undos) << c.what;
    }
}

// With a dead end remembered, the player takes the other way; with every way spent, it has none.
TEST_F(ModelPlayerTest, ADeadEndIsNotTriedAgain) {
    Row("RRG");
    BoardModel model = Start(7);
    PlayModel play(model);
    std::mt19937 random(1);
    const int red0 = model.BandIndex("F0"), red1 = model.BandIndex("F1"), green = model.BandIndex("F2");
    EXPECT_EQ(ModelPlayer::Choose(play, {red0, red1}, random), green);
    EXPECT_EQ(ModelPlayer::Choose(play, {red0, red1, green}, random), -1);
}

TEST(WinCurveTest, BlocksThatLoseTooMuchOrFallSteeplyAreWalls) {
    auto blocks = [](std::initializer_list<double> means) {
        std::vector<double> shares;
        for (double mean : means)
            for (size_t i = 0; i < WinCurve::BlockSize; ++i) shares.push_back(mean);
        return shares;
    };
    struct Case {
        std::vector<double> shares;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {blocks({1.0, 0.9, 0.8, 0.7}), {}},
        {blocks({1.0, 0.9, 0.95, 0.8}), {}},
        {blocks({1.0, 0.6}),
         {"levels 11 to 20: the model player loses 40%, more than 33%",
          "levels 11 to 20: the model player wins 60%, 40 points below the block before"}},
        {blocks({0.9, 0.7}),
         {"levels 11 to 20: the model player wins 70%, 20 points below the block before"}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WinCurve::Problems(c.shares), c.problems);
}

TEST(WinCurveTest, TheTextPlotMarksBothCurvesOnOneScale) {
    std::vector<double> model(12, 1.0), random(12, 1.0);
    model[1] = 0.5;
    random[1] = 0.0;
    const std::string plot = WinCurve::TextPlot(model, random);
    auto row = [&](const std::string& level) {
        const size_t at = plot.find("\n" + level + "  ");
        EXPECT_NE(at, std::string::npos) << level;
        return plot.substr(at + 1, plot.find('\n', at + 1) - at - 1);
    };
    // Each row: the level and both shares, then the scale from 0% ('|' or a mark) to 100%.
    const std::string first = row("    1"), second = row("    2");
    EXPECT_NE(first.find("100%   100%"), std::string::npos) << first;
    EXPECT_EQ(first.back(), '#') << first;
    const size_t zero = second.find('r');
    ASSERT_NE(zero, std::string::npos) << second;
    EXPECT_EQ(second[zero + 20], 'M') << second;
    EXPECT_EQ(second.size(), zero + 41) << second;
    EXPECT_NE(plot.find("    1-10            95%    90%"), std::string::npos) << plot;
    EXPECT_NE(plot.find("blocks of 10"), std::string::npos) << plot;
    // The short last block is left out.
    EXPECT_EQ(plot.find("11-20"), std::string::npos) << plot;
}

TEST(PlayerEconomyTest, UndoPricesAndTheWinRewardComeFromTheGameScene) {
    std::string error;
    const PlayerEconomy economy = PlayerEconomy::FromContent(error);
    EXPECT_EQ(error, "");
    const auto* undo = Resources::Load<PriceList>("PriceLists/Undo");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(economy.newPlayer.undoFreebies, undo->freebies);
    EXPECT_EQ(economy.newPlayer.undoPrices, undo->prices);
    EXPECT_EQ(economy.newPlayer.coins, 0);
    EXPECT_GT(economy.coinsPerBand, 0);
    EXPECT_GT(economy.winReward, 0);
}

}  // namespace
