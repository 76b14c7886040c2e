/*
 * Generates boards with the board generator, writes them into a scratch copy of the shipped
 * content and checks what the validator reports. Most boards start sound; the table test damages a
 * copy of one JSON document per case and looks for the expected words among the report's problems.
 * The other tests cover a board that needs a larger rack, the order and gaps of the level list,
 * and play under each quarter turn. The scratch content has to be in place before a board is
 * written, since its folder is where the board files go.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/tools/ToolsFixture.h"
#include "tools/BoardValidator.h"

namespace {
using Json = nlohmann::ordered_json;

class ValidatorTest : public ToolsTest {
  protected:
    // A small sound board, as a document to break.
    Json Board(uint64_t seed = 9, int bands = 9) {
        return Json::parse(BoardGenerator::Generate(Settings(seed, LevelDifficulty::Medium, bands)).text);
    }

    // Validates the board written as Level1 of a scratch content folder.
    BoardReport Check(const Json& board) {
        // Replaces the previous Level1.json, so repeated calls in one test each see only their own
        // board. UseScratchContent must have run first.
        WriteLevel("Level1", board.dump());
        return BoardValidator::ValidateBoard("Levels/Level1");
    }

    static Json& Root(Json& doc) { return doc["objects"][0]; }
    // Finds the bands by position, as the third child of the root's first child, so it depends on
    // the order in which the generator writes objects.
    static Json& Elastics(Json& doc) { return Root(doc)["children"][0]["children"][2]; }
    // Returns a reference into the document, so an assignment through it edits the board. A
    // missing type throws instead of letting a case go on with nothing broken.
    static Json& Component(Json& object, const std::string& type) {
        for (Json& c : object["components"])
            if (c["type"] == type) return c;
        throw std::runtime_error("no " + type);
    }
};

// Matches part of a problem's text, so further problems in the same report do not matter.
bool Mentions(const BoardReport& report, const std::string& fragment) {
    for (const std::string& p : report.problems)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

TEST_F(ValidatorTest, BrokenBoardsAreCaught) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* mentions;
    };
    const Case cases[] = {
        {"a band recoloured on its own",
         [](Json& doc) {
             // Picks whichever colour the band does not have, so the edit is a real change: three
             // red and three blue would become two and four, neither a multiple of 3.
             Json& band = Component(Elastics(doc)["children"][0], "BasicElastic");
             band["data"] = band["data"] == "@Colors/Red" ? "@Colors/Blue" : "@Colors/Red";
         },
         "multiple of 3 bands of each colour"},
        {"a band left out of the board's list",
         [](Json& doc) { Component(Root(doc), "PrefabController")["prefabElastics"].erase(0); },
         "not in prefabElastics"},
        {"a segment on a layer the probes skip",
         [](Json& doc) { Elastics(doc)["children"][1]["children"][0]["children"][0]["layer"] = 0; },
         "which its probe does not see"},
        {"a root named after another level", [](Json& doc) { Root(doc)["name"] = "Level2"; },
         "the root is named"},
        {"a segment off the screen",
         [](Json& doc) {
             Elastics(doc)["children"][0]["children"][0]["children"][0]["transform"]["position"][0] = 6.0;
         },
         "leaves the screen"},
        {"no rotator",
         [](Json& doc) {
             // Removes by position, so this relies on the rotator being the third component of the
             // root.
             Root(doc)["components"].erase(2);
             Component(Root(doc), "EditorPrefabColorAssign")["levelRotator"] = nullptr;
         },
         "no PrefabLevelRotator"},
        {"hidden bands without a share for the difficulty",
         [](Json& doc) {
             Json& prep = Component(Root(doc), "EditorPrefabColorAssign");
             prep["haveHidden"] = true;
             prep["hiddenSettings"] = Json::array();
         },
         "no hiddenSettings row"},
        {"a band without its tube",
         [](Json& doc) { Component(Elastics(doc)["children"][0], "ElasticManager").erase("splineMesh"); },
         "has no splineMesh"},
        {"a missing colour asset",
         [](Json& doc) { Component(Elastics(doc)["children"][0], "BasicElastic")["data"] = "@Colors/Nope"; },
         "does not load"},
        {"an unknown field", [](Json& doc) { Component(Root(doc), "PrefabController")["speed"] = 3; },
         "unknown field"},
        // Harness taps and solver orders name bands: two of one name make either ambiguous.
        {"two bands of one name",
         [](Json& doc) {
             Json& bands = Elastics(doc)["children"];
             bands[2]["name"] = bands[0]["name"];
         },
         "two bands are named"},
    };
    const Json sound = Board();
    UseScratchContent();
    {
        // The unbroken board has to pass first, or a problem found below could not be put down to
        // its case.
        const BoardReport report = Check(sound);
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
        EXPECT_EQ(report.bands, 9);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case breaks its own copy, so damage does not add up.
        Json doc = sound;
        c.breakIt(doc);
        const BoardReport report = Check(doc);
        EXPECT_TRUE(Mentions(report, c.mentions)) << ::testing::PrintToString(report.problems);
        Engine::Reset();
    }
}

TEST_F(ValidatorTest, ColoursThatOverflowTheRackInTheWinningOrder) {
    // Made for a rack of twelve: the winning order keeps up to eleven copies waiting, more than the
    // shipped rack of seven holds.
    BoardSettings s = Settings(3, LevelDifficulty::Hard, 45);
    s.rackSize = 12;
    s.maxPending = 11;
    const GeneratedBoard board = BoardGenerator::Generate(s);
    // At a peak of 6 or less the shipped rack need not fill, and the check below would prove
    // nothing.
    ASSERT_GT(board.peakPending, 6);
    UseScratchContent();
    WriteLevel("Level1", board.text);
    const BoardReport report = BoardValidator::ValidateBoard("Levels/Level1");
    EXPECT_TRUE(Mentions(report, "the rack filled up")) << ::testing::PrintToString(report.problems);
}

TEST_F(ValidatorTest, LevelListing) {
    const std::string board = BoardGenerator::Generate(Settings(1, LevelDifficulty::Easy, 3)).text;
    UseScratchContent();
    {
        const std::vector<BoardReport> reports = BoardValidator::ValidateContent();
        // An empty folder still yields one report, which carries the problem.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(Mentions(reports.front(), "holds no boards"));
    }
    for (const char* stem : {"Level1", "Level2", "Level10"}) {
        Json doc = Json::parse(board);
        // The root must bear its file's name, or the board itself would be reported.
        doc["objects"][0]["name"] = stem;
        WriteLevel(stem, doc.dump());
    }
    // Ordered by number: sorting as text would put Level10 before Level2.
    EXPECT_EQ(BoardValidator::LevelPaths(),
              (std::vector<std::string>{"Levels/Level1", "Levels/Level2", "Levels/Level10"}));
    const std::vector<BoardReport> reports = BoardValidator::ValidateContent();
    // One report on the list as a whole comes first, then one for each of the three boards.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_TRUE(Mentions(reports.front(), "the levels skip from Levels/Level2 to Levels/Level10"));
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_TRUE(reports[i].ok()) << ::testing::PrintToString(reports[i].problems);
}

TEST_F(ValidatorTest, EveryQuarterTurnWins) {
    const std::string board = BoardGenerator::Generate(Settings(21, LevelDifficulty::Hard, 18)).text;
    UseScratchContent();
    WriteLevel("Level1", board);
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        const BoardReport report = BoardValidator::ValidateBoard("Levels/Level1", turns);
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
    }
}
}  // namespace
