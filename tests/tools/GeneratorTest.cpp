/*
 * Tests the board generator through the figures it returns and the document it writes. The
 * document is either parsed again as JSON and counted afresh, or saved as a level and loaded by
 * BoardValidator. Settings() gives each test a base from seed, difficulty and band count, and
 * single fields are then changed on it. Equal settings give equal boards, so the fixed seeds make
 * a failure repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/tools/ToolsFixture.h"
#include "tools/BoardValidator.h"

namespace {
using Json = nlohmann::json;

// Every band object of a generated document, in file order.
std::vector<const Json*> BandsOf(const Json& doc) {
    // The path is the first object, its first child, then the part named Elastics, whose children
    // are the bands. The pointers lead into doc, so it must outlive the result and stay unchanged;
    // a temporary would leave them dangling. Const indexing does not check for missing keys, so
    // only documents of this shape may be passed.
    std::vector<const Json*> bands;
    for (const Json& part : doc["objects"][0]["children"][0]["children"])
        if (part["name"] == "Elastics")
            for (const Json& band : part["children"]) bands.push_back(&band);
    return bands;
}

// Gives the first component of that type, as a pointer into object, or null when there is none.
const Json* ComponentOf(const Json& object, const std::string& type) {
    for (const Json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

class GeneratorTest : public ToolsTest {};

TEST_F(GeneratorTest, SameSettingsSameBoard) {
    const BoardSettings settings = Settings(77, LevelDifficulty::Medium, 24);
    const GeneratedBoard a = BoardGenerator::Generate(settings);
    const GeneratedBoard b = BoardGenerator::Generate(settings);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.takingOrder, b.takingOrder);

    BoardSettings other = settings;
    other.seed = 78;
    EXPECT_NE(BoardGenerator::Generate(other).text, a.text);
    // Back to the base settings, so that the difficulty is the only difference and the new seed
    // cannot account for the changed text.
    other = settings;
    other.difficulty = LevelDifficulty::Hard;
    EXPECT_NE(BoardGenerator::Generate(other).text, a.text);
}

TEST_F(GeneratorTest, ColoursComeInThrees) {
    struct Case {
        LevelDifficulty difficulty;
        int bands;
        int colours;  // 0: the default pick
    };
    // The last two cases are the tightest: 30 bands in 10 colours and 12 in 4 leave exactly one
    // triple for each colour.
    const Case cases[] = {{LevelDifficulty::Easy, 3, 0},    {LevelDifficulty::Easy, 6, 0},
                          {LevelDifficulty::Medium, 21, 0}, {LevelDifficulty::Hard, 60, 0},
                          {LevelDifficulty::Hard, 90, 0},   {LevelDifficulty::Medium, 30, 10},
                          {LevelDifficulty::Easy, 12, 4}};
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(c.bands) + " bands, seed " + std::to_string(seed));
            BoardSettings s = Settings(seed, c.difficulty, c.bands);
            s.colours = c.colours;
            const GeneratedBoard board = BoardGenerator::Generate(s);
            const Json doc = Json::parse(board.text);

            // Counted from the written file, not from the generator's own tally.
            std::map<std::string, int> counts;
            std::set<double> heights;
            const std::vector<const Json*> bands = BandsOf(doc);
            ASSERT_EQ(bands.size(), static_cast<size_t>(c.bands));
            for (const Json* band : bands) {
                // Dropping the leading '@' turns "@Colors/Red" into "Colors/Red", the form
                // board.colourCounts uses for its keys; the maps could not match otherwise.
                ++counts[(*ComponentOf(*band, "BasicElastic"))["data"].get<std::string>().substr(
                    1)];  // "@Colors/Red"
                // The third coordinate of the first segment stands for the height of the whole
                // band. Two bands at the same height would merge in the set and make it smaller
                // than the band list.
                heights.insert(
                    (*band)["children"][0]["children"][0]["transform"]["position"][2].get<double>());
            }
            for (auto& [colour, count] : counts) EXPECT_EQ(count % 3, 0) << colour;
            EXPECT_EQ(
                counts.size(),
                static_cast<size_t>(c.colours ? c.colours : BoardGenerator::DefaultColours(c.bands, 11)));
            EXPECT_EQ(counts, board.colourCounts);
            EXPECT_EQ(heights.size(), bands.size());  // one band per layer
            // An upper bound only: a board may turn out easier on the rack than its difficulty
            // allows.
            EXPECT_LE(board.peakPending, BoardGenerator::DefaultMaxPending(c.difficulty, 7));

            // The colour groups hold every band once, grouped by its colour.
            const Json* groups = ComponentOf(doc["objects"][0], "PrefabElasticsGroupColorChanger");
            ASSERT_NE(groups, nullptr);
            size_t grouped = 0;
            for (const Json& group : (*groups)["matchingColorGroup"]) {
                EXPECT_EQ(group["matchingElastics"].size() % 3, 0u);
                // Summed over the groups, so a band left out, or one listed twice, shifts the
                // total away from the band count.
                grouped += group["matchingElastics"].size();
            }
            EXPECT_EQ(grouped, bands.size());
            EXPECT_EQ((*groups)["matchingColorGroup"].size(), counts.size());
        }
    }
}

TEST_F(GeneratorTest, WinningOrderIsTopFirst) {
    const GeneratedBoard board = BoardGenerator::Generate(Settings(5, LevelDifficulty::Hard, 12));
    ASSERT_EQ(board.takingOrder.size(), 12u);
    // Bands are numbered from the bottom up, so the highest number is taken first and Elastic1
    // last.
    EXPECT_EQ(board.takingOrder.front(), "Elastic12");
    EXPECT_EQ(board.takingOrder.back(), "Elastic1");
    // With no band free at the start there would be no first move.
    EXPECT_GE(board.startPlayable, 1);
}

TEST_F(GeneratorTest, SettingsThatCannotMakeABoard) {
    struct Case {
        const char* what;
        void (*change)(BoardSettings&);
        // A fragment that the reason must contain, so the full wording may change without breaking
        // the case.
        const char* mentions;
    };
    // The numbers are chosen to break one rule each. 93 is a multiple of 3 but above the limit,
    // while 90 is still generated in the colour test. Nine bands make three triples, too few for 4
    // colours; 60 bands make twenty, so 12 colours can fail only on the palette.
    const Case cases[] = {
        {"no bands", [](BoardSettings& s) { s.bands = 0; }, "multiple of 3"},
        {"not in threes", [](BoardSettings& s) { s.bands = 10; }, "multiple of 3"},
        {"too many bands", [](BoardSettings& s) { s.bands = 93; }, "multiple of 3"},
        {"a name with a space", [](BoardSettings& s) { s.name = "Level 1"; }, "name"},
        {"a name with a slash", [](BoardSettings& s) { s.name = "../Level1"; }, "name"},
        {"a tiny grid", [](BoardSettings& s) { s.grid = 2; }, "grid"},
        {"more colours than triples", [](BoardSettings& s) { s.colours = 4; }, "colours"},
        {"more colours than the palette", [](BoardSettings& s) { s.bands = 60, s.colours = 12; }, "colours"},
        {"no palette", [](BoardSettings& s) { s.palette.clear(); }, "palette"},
        {"a rack of two", [](BoardSettings& s) { s.rackSize = 2; }, "rack"},
        {"as many waiting as slots", [](BoardSettings& s) { s.maxPending = 7; }, "waiting"},
    };
    const BoardSettings good = Settings(1, LevelDifficulty::Easy, 9);
    // An empty reason means the settings are accepted. This has to hold first, since each case
    // alters a copy of these settings and its refusal is put down to that one change.
    EXPECT_EQ(BoardGenerator::Check(good), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardSettings s = good;
        c.change(s);
        const std::string why = BoardGenerator::Check(s);
        // An empty reason contains none of the fragments, so settings that are wrongly accepted
        // fail here too.
        EXPECT_NE(why.find(c.mentions), std::string::npos) << why;
    }
}

TEST_F(GeneratorTest, GeneratedBoardsLoadAndWin) {
    struct Case {
        LevelDifficulty difficulty;
        int bands;
        bool hidden;
        int grid;
    };
    const Case cases[] = {{LevelDifficulty::Easy, 3, false, 0},
                          {LevelDifficulty::Medium, 24, true, 0},
                          {LevelDifficulty::Hard, 60, true, 0},
                          {LevelDifficulty::Hard, 30, true, 8}};
    std::vector<BoardSettings> settings;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each board gets its own seed and its own name, Level1 to Level4, so no file overwrites
        // another.
        BoardSettings s =
            Settings(100 + i, cases[i].difficulty, cases[i].bands, "Level" + std::to_string(i + 1));
        s.hidden = cases[i].hidden;
        s.grid = cases[i].grid;
        settings.push_back(s);
    }
    // Comes before the writes, so that the levels land in the scratch folder and the validator
    // looks for them there.
    UseScratchContent();
    for (const BoardSettings& s : settings) WriteLevel(s.name, BoardGenerator::Generate(s).text);
    for (const BoardReport& report : BoardValidator::ValidateContent()) {
        SCOPED_TRACE(report.path);
        // The problems are printed along with the failure, as ok() alone would not tell what went
        // wrong.
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
    }
}

TEST_F(GeneratorTest, TemplatesLoadAsTheirParts) {
    UseScratchContent();
    WriteLevel("Level1", BoardGenerator::Generate(Settings(1, LevelDifficulty::Easy, 3)).text);
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the validator reads it. A stream creates no folders: Resources/Templates must already
        // exist under the scratch root.
        std::ofstream(Content::Root() + "/Resources/Templates/Elastic.json")
            << ObjectDocument::Format(BoardGenerator::BandTemplate("Colors/Blue"));
        std::ofstream(Content::Root() + "/Resources/Templates/Nail.json")
            << ObjectDocument::Format(BoardGenerator::NailTemplate());
    }
    const BoardReport shared = BoardValidator::ValidateSharedContent();
    EXPECT_TRUE(shared.ok()) << ::testing::PrintToString(shared.problems);
}
}  // namespace
