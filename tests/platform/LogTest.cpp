/*
 * Checks the log's two halves: a file that rotates when it would grow past its limit, and the
 * global Debug switchboard that decides which lines reach which sinks. The file tests write
 * through FileLog directly and read the files back, while the others register a CapturedLog with
 * Debug and look at its entries. Sinks and the keep-info switch are global, so TearDown restores
 * them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = ::testing::TempDir() + "pinband-log-" + std::to_string(::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = folder + "/game.log";
    }
    void TearDown() override {
        Debug::RemoveAllSinks();
        Debug::KeepInfo(true);
        std::filesystem::remove_all(folder);
    }
    std::string folder, path;
};

// Lines of 11 bytes ("info line0\n"), a 40-byte limit (three lines a file) and three files: the newest
// lines are in game.log, the ones before in .1 and .2, older ones are gone.
TEST_F(LogTest, TheFileRotatesKeepingTheNewestFiles) {
    {
        // Twenty lines in groups of three leave 18 and 19 for the current file, and i % 10 turns
        // them into line8 and line9 while keeping the length equal. The block ends the log's life
        // before the files are read.
        FileLog log(path, 40, 3);
        for (int i = 0; i < 20; ++i) log.Write({LogLevel::Info, "line" + std::to_string(i % 10)});
    }
    EXPECT_EQ(Read(path), "info line8\ninfo line9\n");
    EXPECT_EQ(Read(path + ".1"), "info line5\ninfo line6\ninfo line7\n");
    EXPECT_EQ(Read(path + ".2"), "info line2\ninfo line3\ninfo line4\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".3"));

    // A new session goes on with the file it finds and counts what is already in it: 22 bytes there,
    // and 21 more would pass the limit.
    {
        FileLog log(path, 40, 3);
        log.Write({LogLevel::Error, "a longer line"});
    }
    // The rotation comes before the write, so the new line opens a fresh file. The two older files
    // move up by one, and line2 to line4 drop off the end.
    EXPECT_EQ(Read(path), "error a longer line\n");
    EXPECT_EQ(Read(path + ".1"), "info line8\ninfo line9\n");
    EXPECT_EQ(Read(path + ".2"), "info line5\ninfo line6\ninfo line7\n");
}

TEST_F(LogTest, SinksGetOnlyTheLevelsTheyWant) {
    // Debug owns the sink; the plain pointer is for looking inside and is good until the sinks are
    // removed.
    auto* all = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
    all->listening = false;
    // With the one registered sink not listening nobody would receive the line, so Wants can spare
    // a caller the work of building it.
    EXPECT_FALSE(Debug::Wants(LogLevel::Info));
    Debug::Log("unheard");
    EXPECT_TRUE(all->entries.empty());
    all->listening = true;
    EXPECT_TRUE(Debug::Wants(LogLevel::Warning));
    Debug::LogWarning("heard");
    ASSERT_EQ(all->entries.size(), 1u);
    EXPECT_EQ(all->entries[0].message, "heard");
}

TEST_F(LogTest, DroppedInformationLinesReachNoSinkAndAreNotAskedFor) {
    auto* all = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
    Debug::KeepInfo(false);
    // The sink is listening, so this refusal comes from the switch alone.
    EXPECT_FALSE(Debug::Wants(LogLevel::Info));
    EXPECT_TRUE(Debug::Wants(LogLevel::Warning));
    EXPECT_TRUE(Debug::Wants(LogLevel::Error));
    Debug::Log("dropped");
    Debug::LogWarning("warned");
    Debug::LogError("failed");
    // Switching back affects later lines only: "dropped" is not held back and delivered
    // afterwards.
    Debug::KeepInfo(true);
    Debug::Log("kept");
    std::vector<std::string> got;
    for (const LogEntry& e : all->entries)
        got.push_back(std::string(LogLevelName(e.level)) + " " + e.message);
    EXPECT_EQ(got, (std::vector<std::string>{"warning warned", "error failed", "info kept"}));
}

TEST_F(LogTest, LevelNamesSaySomeThingOrNothing) {
    struct Case {
        const char* text;
        bool understood, keepInfo;
    };
    // Names match by exact case, so "INFO" is refused. The value in `keep` is checked only for
    // names that were understood.
    for (const Case& c : {Case{"info", true, true}, Case{"warning", true, false}, Case{"INFO", false, false},
                          Case{"", false, false}, Case{"debug", false, false}}) {
        SCOPED_TRACE(c.text);
        bool keep = false;
        EXPECT_EQ(Debug::ParseLevel(c.text, keep), c.understood);
        if (c.understood) {
            EXPECT_EQ(keep, c.keepInfo);
        }
    }
}

}  // namespace
