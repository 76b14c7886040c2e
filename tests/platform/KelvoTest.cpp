/*
 * Checks that the Kelvo service finishes its start after a delay in engine time and tells its
 * subscribers, and that game reports become JSON lines which are kept in memory and handed to a
 * sink. The service is static, so the fixture resets it on both sides of a test; without that,
 * lines and counts would run on from one test to the next.
 */
#include "platform/services/Kelvo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {
class KelvoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Kelvo::Reset();
    }
    void TearDown() override {
        // Comes before the base teardown, the reverse of SetUp, so the service is reset while the
        // engine fixture is still up.
        Kelvo::Reset();
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(KelvoTest, InitFinishesAfterItsDelayAndCallsEachSubscriberOnce) {
    int early = 0, late = 0;
    // A successful start adds 1 and a failed one 100, so a total of 1 proves both a single call
    // and a true flag.
    Kelvo::SubscribeOnInitFinishedEvent([&](bool wasInit, bool) { early += wasInit ? 1 : 100; });
    Kelvo::Initialize(1.0);
    Kelvo::Initialize(0.1);  // a second start changes nothing
    // Past the 0.1 of the second call but short of the first call's 1.0; the next 0.2 brings the
    // clock to 1.1.
    Seconds(0.9);
    EXPECT_EQ(early, 0);
    Seconds(0.2);
    EXPECT_EQ(early, 1);
    Kelvo::SubscribeOnInitFinishedEvent([&](bool, bool) { ++late; });
    EXPECT_EQ(late, 1) << "a late subscriber is told at once";
    Frames(10);
    EXPECT_EQ(early, 1);
}

TEST_F(KelvoTest, ReportsBecomeJsonLinesInMemoryAndInTheSink) {
    std::string path = ::testing::TempDir() + "kelvo-" + std::to_string(::getpid()) + ".jsonl";
    std::filesystem::remove(path);
    Kelvo::InstallSink(std::make_unique<JsonLinesFileSink>(path));
    Kelvo::OnGameStarted("3");
    Kelvo::OnGameFinished(true, 0, "3");
    Kelvo::TrackCustomEvent("Undo_Level_3");
    ASSERT_EQ(Kelvo::Lines().size(), 3u);
    EXPECT_EQ(Kelvo::Lines()[0]["event"], "game_started");
    EXPECT_EQ(Kelvo::Lines()[1]["levelComplete"], true);
    EXPECT_EQ(Kelvo::Lines()[2]["event"], "Undo_Level_3");
    // The sink is still installed here, so the lines must have reached the file by now and not
    // wait for the sink to close.
    std::ifstream in(path);
    std::deque<Json> fromFile;
    for (std::string l; std::getline(in, l);) fromFile.push_back(Json::parse(l));
    EXPECT_EQ(fromFile, Kelvo::Lines());
    std::filesystem::remove(path);
}

TEST_F(KelvoTest, MemoryKeepsTheNewestLinesAndTheSinkGetsThemAll) {
    // InstallSink takes ownership of the sink, so the count lives in the test and is reached
    // through a pointer.
    struct Counter : AnalyticsSink {
        size_t* count;
        explicit Counter(size_t* c) : count(c) {}
        void Append(const Json&) override { ++*count; }
    };
    size_t sunk = 0;
    Kelvo::InstallSink(std::make_unique<Counter>(&sunk));
    const size_t reports = Kelvo::KeptLines * 3;
    for (size_t i = 0; i < reports; ++i) Kelvo::OnGameStarted(std::to_string(i));
    EXPECT_EQ(sunk, reports);
    EXPECT_EQ(Kelvo::ReportedCount(), reports);
    ASSERT_EQ(Kelvo::Lines().size(), Kelvo::KeptLines);
    // Levels run from 0 to reports - 1; with three times KeptLines reported, the oldest one left
    // is twice KeptLines.
    EXPECT_EQ(Kelvo::Lines().front()["level"], std::to_string(reports - Kelvo::KeptLines));
    EXPECT_EQ(Kelvo::Lines().back()["level"], std::to_string(reports - 1));
}
