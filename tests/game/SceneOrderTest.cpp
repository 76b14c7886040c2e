// The Game scene played with its top-level objects as authored and reversed. A tap's effects run in their
// fixed order whichever object starts first, so both plays print the same state lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "platform/content/Content.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
// The game's content folder, except for a Game scene whose top-level objects come in reverse order.
class ReversedGameScene {
  public:
    explicit ReversedGameScene(const fs::path& game)
        : root_(fs::path(::testing::TempDir()) / ("pinband-reversed-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        for (const auto& entry : fs::directory_iterator(game))
            if (entry.path().filename() != "scenes")
                fs::create_symlink(entry.path(), root_ / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(game / "scenes"))
            if (entry.path().filename() != "Game.json")
                fs::create_symlink(entry.path(), root_ / "scenes" / entry.path().filename());
        Json scene;
        EXPECT_TRUE(Content::ReadJsonFile((game / "scenes" / "Game.json").string(), scene));
        std::reverse(scene["objects"].begin(), scene["objects"].end());
        std::ofstream(root_ / "scenes" / "Game.json") << scene.dump();
    }
    ~ReversedGameScene() { fs::remove_all(root_); }
    ReversedGameScene(const ReversedGameScene&) = delete;
    ReversedGameScene& operator=(const ReversedGameScene&) = delete;

    std::string root() const { return root_.string(); }

  private:
    fs::path root_;
};

class SceneOrderTest : public EngineTest {
  protected:
    // Plays a level from a fresh install: its start, then a tap on the first playable band of every state
    // line until the level is over (at most 40 taps), and the end after a pause; a state line after each.
    std::vector<Json> Play(const std::string& contentRoot, int level) {
        Engine::Reset();
        scene = SceneManager::CreateScene("Test");
        Content::SetRoot(contentRoot);
        std::vector<Json> states;
        Harness harness;
        Run(harness, "seed 1\nstore clear\nlevel " + std::to_string(level) + "\nstate\n", states);
        for (int tap = 0; tap < 40 && !states.empty() && states.back()["gameState"] == "Play"; ++tap) {
            std::string band = FirstPlayable(states.back());
            if (band.empty()) break;
            Run(harness, "tapband " + band + "\nstate\n", states);
        }
        Run(harness, "wait 3\nstate\n", states);
        Content::SetRoot("");
        return states;
    }

  private:
    // Keeps each state line without its clock and analytics fields: the second play of a test program
    // finds the analytics stand-in started already, so its start-up gate opens sooner.
    static void Run(Harness& harness, const std::string& script, std::vector<Json>& states) {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(harness.Run(in, out), 0) << out.str();
        std::istringstream printed(out.str());
        for (std::string line; std::getline(printed, line);) {
            Json state = Json::parse(line);
            for (const char* field : {"frame", "time", "analytics"}) state.erase(field);
            states.push_back(std::move(state));
        }
    }
    static std::string FirstPlayable(const Json& state) {
        for (const Json& band : state["bands"])
            if (band["playable"].get<bool>()) return band["name"].get<std::string>();
        return {};
    }
};
}  // namespace

TEST_F(SceneOrderTest, ReversingTheGameScenesObjectsChangesNoStateLine) {
    const ReversedGameScene reversed(Content::Root());
    std::vector<std::string> outcomes;
    for (int level : {2, 9}) {
        const std::vector<Json> authored = Play(Content::Root(), level);
        const std::vector<Json> shuffled = Play(reversed.root(), level);
        ASSERT_EQ(authored.size(), shuffled.size()) << "level " << level;
        for (size_t i = 0; i < authored.size(); ++i)
            EXPECT_EQ(authored[i], shuffled[i]) << "level " << level << ", state line " << i;
        outcomes.push_back(authored.back()["gameState"].get<std::string>());
    }
    // One play wins and one loses, so both outcomes are reached.
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"End", "Fail"}));
}
