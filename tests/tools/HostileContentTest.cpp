// Content files damaged the ways a broken export, a bad merge or a hostile file damages them: each is
// refused with one load error naming the file, the JSON path and what was expected, nothing of it is
// built, and the program goes on. Boards that load but cannot be played are refused by the level loader,
// scenes without the component they cannot run without by the scene loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "game/SceneRequirements.h"
#include "levels/ResourcesGameLevelData.h"
#include "platform/core/Scene.h"
#include "tests/tools/ToolsFixture.h"

namespace {
using Json = nlohmann::ordered_json;

// One way to damage one file and the error it must give. A case sets either edit or rewrite and
// leaves the other null; Errors tries rewrite first. The file name and path have to open the
// message, while the expected text may stand anywhere in it.
struct Case {
    const char* what;
    // A resource path, or "scenes/NAME" for a scene of the build list.
    const char* resource;
    // Changes the parsed file, or gives the file's whole new text from the old one.
    std::function<void(Json&)> edit;
    // For damage that is made in the raw text: 1e400 has no double to hold it, and dump throws on
    // bytes that are not UTF-8.
    std::function<std::string(const std::string&)> rewrite;
    const char* path;
    const char* expected;
};

// Each case overwrites a file, loads it and puts it back, so the fixture works on scratch content.
// The paths in the cases depend on the layout of the generated Level1 and the shipped templates:
// moving a component there changes the expected index.
class HostileContentTest : public ToolsTest {
  protected:
    void SetUp() override {
        ToolsTest::SetUp();
        UseScratchContent();
        WriteLevel("Level1", BoardGenerator::Generate(Settings(9, LevelDifficulty::Medium, 9)).text);
    }

    // Binary mode keeps every byte, so writing the text back restores the file exactly. A file
    // that cannot be opened reads as an empty string, on which Json::parse throws.
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::optional<std::string> SceneName(const Case& c) {
        const std::string resource = c.resource;
        if (resource.rfind("scenes/", 0) != 0) return std::nullopt;
        return resource.substr(std::string("scenes/").size());
    }

    static std::string FileOf(const Case& c) {
        if (auto scene = SceneName(c)) return Content::ScenePath(*scene);
        return Resources::FilePath(c.resource);
    }

    // Applies the case to its file, loads it the way the game does and gives back the error lines.
    std::vector<std::string> Errors(const Case& c) {
        const std::string file = FileOf(c);
        const std::string original = Read(file);
        std::string damaged;
        // Parsing and editing come before the file is opened for writing, so an exception from a
        // helper leaves it undamaged.
        if (c.rewrite) {
            damaged = c.rewrite(original);
        } else {
            Json doc = Json::parse(original);
            c.edit(doc);
            damaged = doc.dump();
        }
        // The temporary stream closes at the end of the statement, so the damaged text is written
        // out before anything loads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        Engine::Reset();
        auto* log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
        // Stands as the scene that must survive: a refused scene load leaves the active scene
        // equal to this one, and a different one counts as built.
        Scene* before = SceneManager::CreateScene("Game");
        bool built = false;
        if (auto scene = SceneName(c)) {
            SceneRequirements::Install();
            SceneManager::LoadScene(*scene);
            SceneManager::ApplyPendingLoad();
            built = SceneManager::GetActiveScene() != before;
        } else if (std::string(c.resource).rfind("Levels/", 0) == 0) {
            ResourcesGameLevelData level;
            level.address = std::filesystem::path(c.resource).filename().string();
            built = level.LoadData() != nullptr;
        } else {
            built = Resources::LoadObject(c.resource) != nullptr;
        }
        // An EXPECT, not an ASSERT, so that the sink is removed and the file restored below even
        // when this fails.
        EXPECT_FALSE(built) << "something was built from the damaged file";
        std::vector<std::string> errors;
        for (const LogEntry& e : log->entries)
            if (e.level == LogLevel::Error) errors.push_back(e.message);
        Debug::RemoveSink(log);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
        return errors;
    }

    static Json& Root(Json& doc) { return doc["objects"][0]; }
    // Matches /objects/0/children/0/children/2/children in the expected paths. A non-const
    // operator[] adds a missing key instead of throwing, so the indexes here must follow the
    // board's real layout.
    static Json& Bands(Json& doc) { return Root(doc)["children"][0]["children"][2]["children"]; }
    // Gives a reference into the document, so assigning through it changes the document itself. It
    // throws when the type is absent, rather than let a case run on an unchanged file.
    static Json& Component(Json& object, const std::string& type) {
        for (Json& c : object["components"])
            if (c["type"] == type) return c;
        throw std::runtime_error("no " + type);
    }
};

// Takes every component of that type off the objects and their children.
void RemoveComponents(Json& objects, const std::string& type) {
    for (Json& object : objects) {
        // The key is looked for first because operator[] would add a null components entry to
        // objects that have none.
        if (object.contains("components")) {
            Json& components = object["components"];
            // Going backwards keeps the index right: erasing entry 2 moves only later ones, which
            // have been looked at already. With an empty list the condition fails at once and the
            // wrapped unsigned i is never used.
            for (size_t i = components.size(); i-- > 0;)
                if (components[i]["type"] == type) components.erase(i);
        }
        if (object.contains("children")) RemoveComponents(object["children"], type);
    }
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Changes the first match only. A missing match throws, so a shipped file whose text has
    // changed shows up as such and not as damage that was accepted.
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("no " + from);
    return text.replace(at, from.size(), to);
}

TEST_F(HostileContentTest, EachDamageIsOneErrorNamingFilePathAndExpectation) {
    // Every opened bracket is closed again, so depth is the only damage. The case that uses this
    // text captures it by reference, so it has to be declared before the cases and outlive them.
    const std::string deep = [] {
        std::string text = "{\"objects\": [";
        for (int i = 0; i < 100000; ++i) text += "{\"children\": [";
        for (int i = 0; i < 100000; ++i) text += "]}";
        return text + "]}";
    }();
    const Case cases[] = {
        {"a string that is not UTF-8", "Palettes/Basic", nullptr,
         [](const std::string& t) { return Replace(t, "@Colors/Red", "@Colors/R\xff\xfe"); },
         "/elasticDatas/0", "expected UTF-8 text"},
        {"a number too large for a double", "Templates/Rack", nullptr,
         [](const std::string& t) {
             // The largest double is about 1.8e308, so 1e400 is valid JSON that no double can
             // hold. The search text must match the template character for character.
             return Replace(t, "\"delayBeforeMatchFeedback\": 0.35", "\"delayBeforeMatchFeedback\": 1e400");
         },
         "/objects/0/components/0/delayBeforeMatchFeedback", "expected a number that fits a double"},
        {"children nested 100,000 deep", "Levels/Level1", nullptr, [&](const std::string&) { return deep; },
         "/objects/0/children/0/children/0/children/0", "expected lists and objects nested at most 64 deep"},
        {"a string of 100,000 bytes", "Palettes/Basic",
         [](Json& d) { d["elasticDatas"][0] = std::string(100000, 'x'); }, nullptr, "/elasticDatas/0",
         "expected a string of at most 65536 bytes"},
        {"a list of 100,000 entries", "Palettes/Basic",
         [](Json& d) {
             d["elasticDatas"] = Json::array();
             // The limit of 65536 entries allows indexes 0 to 65535, so the error points at 65536,
             // the first one too many.
             for (int i = 0; i < 100000; ++i) d["elasticDatas"].push_back(nullptr);
         },
         nullptr, "/elasticDatas/65536", "expected at most 65536 entries"},
        {"a tube of 1e8 sides", "Templates/Elastic",
         [](Json& d) { Root(d)["children"][0]["components"][2]["sides"] = 100000000; }, nullptr,
         "/objects/0/children/0/components/2/sides", "expected from 3 to 64, got 100000000"},
        {"a negative collider size", "Templates/Elastic",
         [](Json& d) { Root(d)["children"][0]["children"][0]["components"][0]["size"][1] = -0.5; }, nullptr,
         "/objects/0/children/0/children/0/components/0/size", "expected at least 0"},
        {"a rack of -3 holder nails", "Templates/Rack",
         [](Json& d) { Root(d)["components"][0]["nailsAmount"] = -3; }, nullptr,
         "/objects/0/components/0/nailsAmount", "expected from 0 to 16, got -3"},
        {"a rack of 1e8 holder nails", "Templates/Rack",
         [](Json& d) { Root(d)["components"][0]["nailsAmount"] = 100000000; }, nullptr,
         "/objects/0/components/0/nailsAmount", "expected from 0 to 16, got 100000000"},
        {"a whole number beyond 32 bits", "Templates/Rack",
         [](Json& d) { Root(d)["components"][0]["nailsAmount"] = 10000000000LL; }, nullptr,
         "/objects/0/components/0/nailsAmount", "expected a whole number from -2147483648 to 2147483647"},
        {"a delay of 1e308 seconds", "Templates/Rack",
         [](Json& d) { Root(d)["components"][0]["delayBeforeMatchFeedback"] = 1e308; }, nullptr,
         "/objects/0/components/0/delayBeforeMatchFeedback", "expected a finite number that fits its field"},
        {"a delay of -1 seconds", "Templates/Rack",
         [](Json& d) { Root(d)["components"][0]["delayBeforeAllClearCallback"] = -1; }, nullptr,
         "/objects/0/components/0/delayBeforeAllClearCallback", "expected from 0 to 3600, got -1"},
        {"an empty palette", "Palettes/Basic", [](Json& d) { d["elasticDatas"] = Json::array(); }, nullptr,
         "/elasticDatas", "expected at least 1, got 0 entries"},
        {"a clip of negative length", "Animators/LosePanel",
         [](Json& d) { d["states"][0]["motion"]["length"] = -2; }, nullptr, "/states/0/motion/length",
         "expected from 0 to 3600, got -2"},
        {"game type 99", "LevelData/Level1", [](Json& d) { d["gameType"] = 99; }, nullptr, "/gameType",
         "expected from 0 to 1, got 99"},
        {"INT_MAX colours", "Levels/Level1",
         [](Json& d) { Component(Root(d), "EditorPrefabColorAssign")["amountOfColors"] = 2147483647; },
         nullptr, "/objects/0/components/3/amountOfColors", "expected from 0 to 64, got 2147483647"},
        {"a negative hidden share", "Levels/Level1",
         [](Json& d) {
             // The inner pairs become one object in a list of one. Only minPercentage is out of
             // its range of 0 to 1, so the error has a single place to name.
             Component(Root(d), "EditorPrefabColorAssign")["hiddenSettings"] =
                 Json::array({{{"difficulty", 1}, {"minPercentage", -0.5}, {"maxPercentage", 0.5}}});
         },
         nullptr, "/objects/0/components/3/hiddenSettings/0/minPercentage", "expected from 0 to 1, got -0.5"},
        // Boards that load but cannot be played.
        {"a board without its controller", "Levels/Level1",
         [](Json& d) {
             auto& c = Root(d)["components"];
             // The loop stops right after the erase, since only the one controller goes and the
             // indexes behind it have shifted. The expected path ends at the list because the
             // missing component has no index.
             for (size_t i = 0; i < c.size(); ++i)
                 if (c[i]["type"] == "PrefabController") {
                     c.erase(i);
                     break;
                 }
         },
         nullptr, "/objects/0/components", "expected a PrefabController on the board's root"},
        {"a board without bands", "Levels/Level1",
         [](Json& d) { Component(Root(d), "PrefabController")["prefabElastics"] = Json::array(); }, nullptr,
         "/objects/0/components/0/prefabElastics", "expected at least one band"},
        {"a band without a colour", "Levels/Level1",
         [](Json& d) { Component(Bands(d)[0], "BasicElastic")["data"] = nullptr; }, nullptr,
         "/objects/0/children/0/children/2/children/0/components/0/data", "expected a colour for"},
        {"a band without segments", "Levels/Level1",
         [](Json& d) { Component(Bands(d)[0], "BasicElastic")["colliders"] = Json::array(); }, nullptr,
         "/objects/0/children/0/children/2/children/0/components/0/colliders",
         "expected at least one segment for"},
        {"a band listed three times", "Levels/Level1",
         [](Json& d) {
             Json& list = Component(Root(d), "PrefabController")["prefabElastics"];
             list[1] = list[0];
             list[2] = list[0];
         },
         nullptr, "/objects/0/components/0/prefabElastics/1", "expected each band listed once"},
        {"colours that cannot clear in threes", "Levels/Level1",
         [](Json& d) {
             Json& band = Component(Bands(d)[0], "BasicElastic");
             // Picks a colour the band does not have, so two counts stop being multiples of 3:
             // three red and three blue would become two and four.
             band["data"] = band["data"] == "@Colors/Red" ? "@Colors/Blue" : "@Colors/Red";
         },
         nullptr, "/objects/0/components/0/prefabElastics", "expected a multiple of 3 bands of each colour"},
        // Scenes that load but cannot be played.
        {"a game scene without its level settings", "scenes/Game",
         [](Json& d) { RemoveComponents(d["objects"], "LevelSettings"); }, nullptr, "/objects",
         "expected a LevelSettings in the Game scene"},
        {"a start scene without its game manager", "scenes/Start",
         [](Json& d) { RemoveComponents(d["objects"], "GameManager"); }, nullptr, "/objects",
         "expected a GameManager in the Start scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> errors = Errors(c);
        // Opens with the file, a colon and the JSON path, so an error about another file or place
        // does not match, but one for a deeper path below it does.
        const std::string prefix = FileOf(c) + ": " + c.path;
        bool named = false;
        for (const std::string& e : errors)
            named = named || (e.rfind(prefix, 0) == 0 && e.find(c.expected) != std::string::npos);
        EXPECT_TRUE(named) << "wanted " << prefix << ": ..." << c.expected << "\ngot "
                           << ::testing::PrintToString(errors);
    }
}

}  // namespace
