/*
 * Tests how the colour changer sorts bands into groups by colour and gives each group a colour
 * from a palette. The fixture makes a palette, a provider and a changer, Palette and Groups fill
 * them, and ShuffleColors or the board's creation step does the recolouring. GroupColour reads the
 * result back from the bands. The cases cover palettes larger than, equal to and smaller than the
 * number of groups, shuffles that must change nothing, and the grouping itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/core/Engine.h"
#include "puzzle/ElasticDatasProvider.h"
#include "puzzle/ElasticTypeDatas.h"
#include "tests/boardprep/BoardPrepFixture.h"

namespace {

// Boards whose bands are authored in colours "A0".. and a palette "P0".. of the basic band kind.
class ColorGroupsTest : public BoardPrepTest {
  protected:
    void SetUp() override {
        BoardPrepTest::SetUp();
        palette = std::make_unique<ElasticTypeDatas>();
        provider = std::make_unique<ElasticDatasProvider>();
        provider->links.push_back({ElasticType::Basic, palette.get(), nullptr});
        // The preparation does not know this changer yet; a test that wants the creation step to
        // shuffle has to set Prep().colorChanger itself.
        changer = Level().board->gameObject()->AddComponent<PrefabElasticsGroupColorChanger>();
        changer->elasticDatasProvider = provider.get();
        changer->randomColorsEveryGame = true;
    }

    void Palette(int colours) {
        for (int i = 0; i < colours; ++i)
            palette->elasticDatas.push_back(Level().Colour("P" + std::to_string(i)));
    }
    // groups × perGroup bands, band j of group g coloured "A" + g, listed group after group; grouped.
    void Groups(int groups, int perGroup) {
        for (int g = 0; g < groups; ++g)
            for (int j = 0; j < perGroup; ++j)
                Level().AddBand("G" + std::to_string(g) + "_" + std::to_string(j),
                                Level().Colour("A" + std::to_string(g)), {});
        changer->AssignElasticsIntoGroups({Level().bands.begin(), Level().bands.end()});
    }
    // The colour every band of group g shows (null when its bands disagree).
    const ElasticData* GroupColour(size_t g) const {
        // Data and rendered material must agree, so a band whose data changed but whose renderer
        // did not gives null, and the test fails. An empty group gives null as well.
        const ElasticData* colour = nullptr;
        for (const Ref<Elastic>& band : changer->matchingColorGroup[g].matchingElastics) {
            const ElasticData* shown = band->data.Raw();
            if (band->meshRenderer->sharedMaterial != shown->elasticMaterial) return nullptr;
            if (colour && colour != shown) return nullptr;
            colour = shown;
        }
        return colour;
    }
    // Compares identity, not names, so the tests rely on Colour handing out the same object for
    // the same name.
    bool InPalette(const ElasticData* colour) const {
        for (const Ref<ElasticData>& c : palette->elasticDatas)
            if (c == colour) return true;
        return false;
    }

    std::unique_ptr<ElasticTypeDatas> palette;
    std::unique_ptr<ElasticDatasProvider> provider;
    PrefabElasticsGroupColorChanger* changer = nullptr;
};

TEST_F(ColorGroupsTest, EveryGroupGetsItsOwnPaletteColourAtEachCreation) {
    Palette(6);
    Groups(4, 3);
    // Has to be set before Create, whose creation step uses it.
    Prep().colorChanger = changer;
    Create();  // the creation step shuffles

    std::set<std::vector<const ElasticData*>> assignments;
    for (int creation = 0; creation < 20; ++creation) {
        // Round 0 checks what Create produced; the other 19 shuffle again.
        if (creation > 0) changer->ShuffleColors();
        std::vector<const ElasticData*> colours;
        for (size_t g = 0; g < 4; ++g) {
            const ElasticData* colour = GroupColour(g);
            ASSERT_NE(colour, nullptr) << "group " << g;
            EXPECT_TRUE(InPalette(colour));
            colours.push_back(colour);
        }
        EXPECT_EQ(std::set<const ElasticData*>(colours.begin(), colours.end()).size(), 4u);
        assignments.insert(colours);
    }
    // Six colours give 6 × 5 × 4 × 3 = 360 possible assignments to four groups, so 20 rounds
    // should not all agree.
    EXPECT_GT(assignments.size(), 1u);
    // The grouping itself never changes.
    EXPECT_EQ(changer->matchingColorGroup[2].data, Level().Colour("A2"));
}

TEST_F(ColorGroupsTest, APaletteAsLargeAsTheGroupsIsUsedOnce) {
    Palette(4);
    Groups(4, 3);
    changer->ShuffleColors();
    std::set<const ElasticData*> used;
    for (size_t g = 0; g < 4; ++g) used.insert(GroupColour(g));
    // Four groups and four expected members: a repeated colour would leave one out, and a null
    // from a mixed group would be a member that does not belong.
    EXPECT_EQ(used, (std::set<const ElasticData*>{Level().Colour("P0"), Level().Colour("P1"),
                                                  Level().Colour("P2"), Level().Colour("P3")}));
}

TEST_F(ColorGroupsTest, GroupsBeyondThePaletteKeepTheirColourAndTheShortageIsReported) {
    Palette(2);
    Groups(3, 3);
    changer->ShuffleColors();
    EXPECT_EQ(
        log->Count(LogLevel::Info,
                   "[ELASTICTYPEDATAS] No more available datas!! The amount requested is too big. Failed "
                   "process..."),
        1);
    // The shortage does not cancel the shuffle: the first two groups still get the two palette
    // colours, one each.
    EXPECT_TRUE(InPalette(GroupColour(0)));
    EXPECT_TRUE(InPalette(GroupColour(1)));
    EXPECT_NE(GroupColour(0), GroupColour(1));
    for (const Ref<Elastic>& band : changer->matchingColorGroup[2].matchingElastics)
        EXPECT_EQ(band->data, Level().Colour("A2"));
}

TEST_F(ColorGroupsTest, NothingChangesWhenShufflingIsOffOrCannotRun) {
    struct Case {
        const char* name;
        bool random;
        bool grouped;
        bool palette;
        const char* message;  // null: no line at all
    };
    // Each row takes away one condition and leaves the others in place, so the outcome can be
    // traced to it.
    const Case cases[] = {
        {"shuffling off", false, true, true, nullptr},
        {"no groups", true, false, true,
         "[PREFABELASTICSGROUPCOLORCHANGER] MatchingColorGroup is empty. Make sure you added the elastics "
         "from "
         "the EditorColorAssign script."},
        {"no palette of the basic kind", true, true, false,
         "[PREFABELASTICSGROUPCOLORCHANGER] Something went wrong while getting RandomDatas. Stopped "
         "process..."},
    };
    Palette(6);
    Groups(2, 3);
    const std::vector<MatchingColorElasticGroup> groups = changer->matchingColorGroup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets all three conditions afresh, using the saved groups, and the log is
        // emptied so the counts cover one case only.
        log->entries.clear();
        changer->randomColorsEveryGame = c.random;
        changer->matchingColorGroup = c.grouped ? groups : std::vector<MatchingColorElasticGroup>{};
        changer->elasticDatasProvider = c.palette ? provider.get() : nullptr;
        changer->ShuffleColors();
        // Authored colours start with A and palette colours with P, so the first letter shows
        // whether a band was recoloured.
        for (BasicElastic* band : Level().bands)
            EXPECT_EQ(band->data->name[0], 'A') << band->gameObject()->name;
        if (c.message)
            EXPECT_EQ(log->Count(LogLevel::Info, c.message), 1);
        else
            EXPECT_TRUE(log->entries.empty());
    }
}

TEST_F(ColorGroupsTest, GroupsFollowTheFirstAppearanceOfEachColour) {
    ElasticData* red = Level().Colour("Red");
    ElasticData* blue = Level().Colour("Blue");
    ElasticData* green = Level().Colour("Green");
    std::vector<Ref<Elastic>> bands;
    for (ElasticData* colour : {red, blue, red, green, blue})
        bands.push_back(Level().AddBand("B" + std::to_string(bands.size()), colour, {}));
    // A reference to a destroyed band, as opposed to the plain null inserted below; neither may
    // show up in a group.
    GameObject* gone = GameObject::Create("Gone");
    Ref<Elastic> destroyed(gone->AddComponent<BasicElastic>());
    DestroyImmediate(gone);
    std::vector<Ref<Elastic>> withEmpty = bands;
    // Only the copy gets the gap, so the indices into bands used in the checks stay 0 to 4.
    withEmpty.insert(withEmpty.begin() + 2, nullptr);
    withEmpty.push_back(destroyed);

    changer->AssignElasticsIntoGroups(withEmpty);
    ASSERT_EQ(changer->matchingColorGroup.size(), 3u);
    const MatchingColorElasticGroup* g = changer->matchingColorGroup.data();
    EXPECT_EQ(g[0].data, red);
    EXPECT_EQ(g[0].matchingElastics, (std::vector<Ref<Elastic>>{bands[0], bands[2]}));
    EXPECT_EQ(g[1].data, blue);
    EXPECT_EQ(g[1].matchingElastics, (std::vector<Ref<Elastic>>{bands[1], bands[4]}));
    EXPECT_EQ(g[2].data, green);
    EXPECT_EQ(g[2].matchingElastics, (std::vector<Ref<Elastic>>{bands[3]}));
    EXPECT_EQ(changer->CheckIfDataExists(blue), &changer->matchingColorGroup[1]);
    EXPECT_EQ(changer->CheckIfDataExists(Level().Colour("Grey")), nullptr);
    EXPECT_EQ(changer->CheckIfDataExists(nullptr), nullptr);

    // A second call replaces the groups instead of adding to them; g was taken from the earlier
    // list and is not used from here on.
    changer->AssignElasticsIntoGroups({bands[3]});
    ASSERT_EQ(changer->matchingColorGroup.size(), 1u);
    EXPECT_EQ(changer->matchingColorGroup[0].data, green);
}

}  // namespace
