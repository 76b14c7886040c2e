// The shipped band palette reads apart: CIEDE2000 differences between every two colours, playable and
// darkened (covered), against the board and against the hidden material, printed as a table; the same under
// simulated colour vision deficiencies, where the colour-blind symbols tell apart what hue no longer does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/render/Material.h"
#include "puzzle/ElasticTypeDatas.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/ColourDifference.h"

namespace {

using ColourDifference::DeltaE2000;
using ColourDifference::Vision;

// Figures the palette must reach.
constexpr double PlayableApart = 25;
// Lower than the playable figure, and also the least a darkened colour may differ from the hidden
// material.
constexpr double DarkenedApart = 15;
// A covered band stays visible on the board; a hidden band is told from any covered colour.
constexpr double ApartFromBoard = 15;
// Below this a pair is taken to look alike.
constexpr double LookAlike = 10;

// One palette entry with its colours copied out of the materials. Both shades have the same type,
// so a member pointer can choose which one a comparison uses.
struct Swatch {
    std::string name;
    Color playable, darkened;
    std::string symbol;
};

struct Pair {
    double difference;
    std::string first, second;
};

// Compares each unordered pair once, since j starts after i: 11 colours give 11 x 10 / 2 = 55
// pairs, with no colour measured against itself. Both colours go through the same vision
// simulation before they are measured.
std::vector<Pair> Pairs(const std::vector<Swatch>& palette, Color Swatch::*which, Vision vision) {
    std::vector<Pair> pairs;
    for (size_t i = 0; i < palette.size(); ++i)
        for (size_t j = i + 1; j < palette.size(); ++j)
            pairs.push_back({DeltaE2000(ColourDifference::Simulate(palette[i].*which, vision),
                                        ColourDifference::Simulate(palette[j].*which, vision)),
                             palette[i].name, palette[j].name});
    // Ascending order puts the worst pair first. Callers read front() as the minimum, which needs
    // a palette of at least two colours.
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.difference < b.difference; });
    return pairs;
}

void Print(const char* title, const std::vector<Pair>& pairs) {
    std::printf("%s: closest pairs", title);
    // The bound is the smaller of four and the list's size, so a short or empty list prints what
    // it has.
    for (size_t i = 0; i < std::min<size_t>(4, pairs.size()); ++i)
        std::printf("  %s/%s %.1f", pairs[i].first.c_str(), pairs[i].second.c_str(), pairs[i].difference);
    std::printf("\n");
}

class ShippedPaletteTest : public ToolsTest {
  protected:
    // Returns an empty palette when the asset does not load and leaves out entries that lack a
    // material. Either way the size comes out short, so the tests assert the count before they use
    // any colour.
    std::vector<Swatch> Load() {
        std::vector<Swatch> palette;
        auto* list = Resources::Load<ElasticTypeDatas>(ContentPaths::BasicPalette);
        if (!list) return palette;
        for (const Ref<ElasticData>& colour : list->elasticDatas) {
            // Both materials are dereferenced just below, so an entry missing either one has to be
            // passed over here.
            if (!colour || !colour->elasticMaterial || !colour->darkenedElasticMaterial) continue;
            palette.push_back({colour->name, colour->elasticMaterial->color,
                               colour->darkenedElasticMaterial->color, colour->symbol});
        }
        return palette;
    }
};

TEST_F(ShippedPaletteTest, EveryTwoColoursReadApartPlayableDarkenedAndHidden) {
    const std::vector<Swatch> palette = Load();
    ASSERT_EQ(palette.size(), 11u);

    // The columns line up because a cell of 6 + 1 + 5 characters is as wide as the 12 given to a
    // column name, and the blank corner is as wide as the row names. The table is the full square,
    // so each pair appears twice and the diagonal compares a colour with itself.
    std::printf("CIEDE2000 between the palette's colours (playable / darkened):\n%-8s", "");
    for (const Swatch& column : palette) std::printf("%12s", column.name.c_str());
    std::printf("\n");
    for (const Swatch& row : palette) {
        std::printf("%-8s", row.name.c_str());
        for (const Swatch& column : palette)
            std::printf("%6.1f/%5.1f", DeltaE2000(row.playable, column.playable),
                        DeltaE2000(row.darkened, column.darkened));
        std::printf("\n");
    }
    const auto playable = Pairs(palette, &Swatch::playable, Vision::Normal);
    const auto darkened = Pairs(palette, &Swatch::darkened, Vision::Normal);
    Print("playable", playable);
    Print("darkened", darkened);
    // The list is sorted, so checking its first pair covers all 55, and the message names the two
    // colours that are closest.
    EXPECT_GE(playable.front().difference, PlayableApart)
        << playable.front().first << "/" << playable.front().second;
    EXPECT_GE(darkened.front().difference, DarkenedApart)
        << darkened.front().first << "/" << darkened.front().second;

    // Covered bands on the board, and the hidden material against every covered colour and against White.
    const Material* board = Resources::Load<Material>("Materials/Board");
    const Material* hidden = Resources::Load<Material>("Materials/Hidden");
    // Fatal, unlike the colour checks, because both pointers are dereferenced from here on.
    ASSERT_TRUE(board && hidden);
    const Color stripes = hidden->GetColor("_PatternColor");
    std::printf("hidden: against its stripes %.1f, against the board %.1f\n",
                DeltaE2000(hidden->color, stripes), DeltaE2000(hidden->color, board->color));
    EXPECT_GE(DeltaE2000(hidden->color, stripes), PlayableApart);
    EXPECT_GE(DeltaE2000(hidden->color, board->color), ApartFromBoard);
    // Playable colours must clear the higher figure against both the board and the hidden
    // material; darkened ones are held to 15 against each.
    for (const Swatch& colour : palette) {
        SCOPED_TRACE(colour.name);
        EXPECT_GE(DeltaE2000(colour.darkened, board->color), ApartFromBoard);
        EXPECT_GE(DeltaE2000(colour.playable, board->color), PlayableApart);
        EXPECT_GE(DeltaE2000(colour.darkened, hidden->color), DarkenedApart);
        EXPECT_GE(DeltaE2000(colour.playable, hidden->color), PlayableApart);
    }
}

TEST_F(ShippedPaletteTest, UnderColourBlindnessTheSymbolsTellApartWhatHueDoesNot) {
    const std::vector<Swatch> palette = Load();
    ASSERT_EQ(palette.size(), 11u);
    // One symbol per colour, none shared.
    std::set<std::string> symbols;
    for (const Swatch& colour : palette) {
        EXPECT_FALSE(colour.symbol.empty()) << colour.name;
        symbols.insert(colour.symbol);
    }
    // A set drops duplicates, so its size equals the palette's only when no two colours share a
    // symbol.
    EXPECT_EQ(symbols.size(), palette.size());

    // Three deficiencies times two shades give six listings. They are printed for reading and
    // carry no expectation: two colours may come close here, because the symbol check above is
    // what keeps them distinguishable.
    for (Vision vision : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        for (Color Swatch::*which : {&Swatch::playable, &Swatch::darkened}) {
            const auto pairs = Pairs(palette, which, vision);
            const std::string title = std::string(ColourDifference::VisionName(vision)) +
                                      (which == &Swatch::playable ? ", playable" : ", darkened");
            Print(title.c_str(), pairs);
            int alike = 0;
            // Strictly below the limit, so a pair at exactly 10 does not count as alike.
            for (const Pair& pair : pairs) alike += pair.difference < LookAlike ? 1 : 0;
            std::printf("  %d pairs look alike (below %.0f) and rely on their symbols\n", alike, LookAlike);
        }
    }
}

// The colour maths against published reference pairs (Sharma, Wu and Dalal 2005) and known conversions.
TEST_F(ShippedPaletteTest, TheColourMathsMatchReferenceFigures) {
    struct Case {
        ColourDifference::Lab x, y;
        double expected;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {50, 3.2592, 0.3350}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        // The reference figures are given to four decimals, so rounding alone accounts for up to
        // 0.00005 of the tolerance. Each pair is measured in both orders because the difference
        // must not depend on which colour comes first.
        EXPECT_NEAR(ColourDifference::DeltaE2000(c.x, c.y), c.expected, 1e-4);
        EXPECT_NEAR(ColourDifference::DeltaE2000(c.y, c.x), c.expected, 1e-4);
    }
    const ColourDifference::Lab white = ColourDifference::ToLab(Color::white());
    // White is the neutral end of the Lab scale: full lightness and no tint on either axis.
    EXPECT_NEAR(white.L, 100, 0.01);
    EXPECT_NEAR(white.a, 0, 0.01);
    EXPECT_NEAR(white.b, 0, 0.01);
    const ColourDifference::Lab red = ColourDifference::ToLab(Color::red());
    EXPECT_NEAR(red.L, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.1);
    EXPECT_NEAR(red.b, 67.20, 0.1);
    // Red and green, far apart to normal vision, come close with no red or no green cones.
    const double normal = DeltaE2000(Color{0.8f, 0.1f, 0.1f}, Color{0.1f, 0.6f, 0.1f});
    // Tritanopia is left out because it concerns the blue cones, not the red and green ones this
    // pair depends on.
    for (Vision vision : {Vision::Protanopia, Vision::Deuteranopia})
        EXPECT_LT(DeltaE2000(ColourDifference::Simulate({0.8f, 0.1f, 0.1f}, vision),
                             ColourDifference::Simulate({0.1f, 0.6f, 0.1f}, vision)),
                  normal / 2)
            << ColourDifference::VisionName(vision);
    // Pairs sends normal vision through Simulate too, while the printed table calls DeltaE2000
    // directly; the two agree only if normal vision leaves a colour unchanged.
    EXPECT_EQ(ColourDifference::Simulate(Color::white(), Vision::Normal), Color::white());
}

}  // namespace
