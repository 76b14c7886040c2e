// Two copies of the real game on one data folder. Each copy reads the settings once, so a second one
// playing beside the first would write its own view over the first one's progress: the second start is
// refused without touching the folder, and the progress of every game that played is kept, also after
// the owner was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/Target.h"
#include "platform/core/Reflection.h"
#include "tests/harness/GameProcess.h"

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// The names of the files that differ between two snapshots.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after)
        if (auto was = before.find(name); was == before.end() || was->second != bytes) names.push_back(name);
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) names.push_back(name);
    return names;
}

class SharedDataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);
        root = fs::path(::testing::TempDir()) / ("pinband-shared-" + std::to_string(getpid()));
        fs::remove_all(root);
        data = root / "data";
        fs::create_directories(data);
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(root);
        else
            std::cerr << "kept " << root << " (each game's log is beside the data folder)\n";
    }
    // A game on the shared folder, its log in a file of its own outside it.
    std::unique_ptr<GameProcess> Start(const std::string& name) {
        return std::make_unique<GameProcess>(data.string(), (root / (name + ".log")).string());
    }
    // Opens the game where the stored progress says, then wins levels, collecting each win's coins;
    // returns the coins gained.
    static double PlayOn(GameProcess& game, int wins) {
        game.Send("scene Start");
        game.Send("wait 1");
        double before = game.State()["coins"].get<double>();
        double coins = before;
        for (int win = 0; win < wins; ++win) {
            game.Send("solve");
            game.Send("wait 2");
            game.Send("press CollectButton");
            game.Send("wait 2");
            const Json s = game.State();
            EXPECT_EQ(s["gameState"], "End");
            EXPECT_GT(s["coins"].get<double>(), coins) << "a win's coins were not credited";
            coins = s["coins"].get<double>();
            game.Send("press NextButton");
            game.Send("frames 2");
        }
        return coins - before;
    }

    fs::path root;
    fs::path data;
};
}  // namespace

TEST_F(SharedDataFolderTest, ASecondGameIsRefusedUntouchedAndNoProgressIsLost) {
    double earned = 0;
    auto owner = Start("owner");
    earned += PlayOn(*owner, 2);
    const Json afterOwner = owner->State();
    ASSERT_EQ(afterOwner["shownLevel"], 3);

    // The second copy says why it stops, with the owner's process and the folder, and touches no file.
    const std::map<std::string, std::string> before = Snapshot(data);
    ASSERT_TRUE(before.count("settings.db")) << "the owner keeps no settings file";
    {
        auto second = Start("second");
        second->Send("scene Start");
        second->Send("wait 1");
        second->Send("solve");
        EXPECT_EQ(second->Finish(), kExitCannotRun);
    }
    const std::string said = ReadFile(root / "second.log");
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_NE(said.find("process " + std::to_string(owner->Pid())), std::string::npos) << said;
    EXPECT_NE(said.find(data.string()), std::string::npos) << said;
    EXPECT_EQ(Changed(before, Snapshot(data)), std::vector<std::string>{}) << "changed by the refused copy";

    // The owner plays on, unaware; then the second copy may start and carries on from there.
    earned += PlayOn(*owner, 1);
    EXPECT_EQ(owner->Finish(), 0);
    {
        auto next = Start("next");
        earned += PlayOn(*next, 1);
        const Json s = next->State();
        EXPECT_EQ(s["shownLevel"], 5);
        EXPECT_EQ(s["levelIndex"], 4);
        EXPECT_EQ(s["coins"].get<double>(), earned);
        EXPECT_EQ(next->Finish(), 0);
    }

    // An owner killed mid-game leaves no claim behind: the next start plays, with every collected coin.
    {
        auto killed = Start("killed");
        earned += PlayOn(*killed, 1);
        killed->Kill();
    }
    auto after = Start("after");
    after->Send("scene Start");
    after->Send("wait 1");
    const Json s = after->State();
    EXPECT_EQ(s["gameState"], "Play");
    EXPECT_EQ(s["shownLevel"], 6);
    EXPECT_EQ(s["coins"].get<double>(), earned);
    EXPECT_EQ(after->Finish(), 0);
}
