/*
 * Drives a headless target through its command line and checks what follows: a scene run for a
 * given number of frames, refused arguments, a seed that fixes the random draws, and whether
 * information lines are kept. The arguments go through the local Configure helper, which builds
 * the argc/argv pair, and the result is then read from the target or from global engine state such
 * as SceneManager, Random and Debug. That state outlives a single target, so the log test sets it
 * afresh for each of its cases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessTarget.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContentRoot.h"

namespace {
class FrameCounter : public Behaviour {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};
REGISTER_COMPONENT(FrameCounter);

// Puts a program name in argv[0], as a real command line has, so {"--frames", "3"} arrives with
// argc 3. The pointers lead into this function's own copy of the strings and end with it, so the
// target must copy any text it needs later, as Script() does in the first test.
bool Configure(HeadlessTarget& target, std::vector<std::string> args) {
    args.insert(args.begin(), "pinband");
    std::vector<char*> argv;
    // The addresses are taken after the insert above, which can reallocate args and move its
    // strings.
    for (auto& a : args) argv.push_back(a.data());
    return target.Configure(static_cast<int>(argv.size()), argv.data());
}

class HeadlessTargetTest : public EngineTest {};
}  // namespace

TEST_F(HeadlessTargetTest, RunsTheGivenFramesInTheFirstScene) {
    TempContentRoot content(R"(["Start"])");
    content.Scene("Start", R"({"objects": [{"name": "Counter", "components": [{"type": "FrameCounter"}]}]})");
    HeadlessTarget target;
    ASSERT_TRUE(Configure(target, {"--frames", "3", "--script", "play.txt"}));
    EXPECT_EQ(target.Script(), "play.txt");
    EXPECT_FALSE(target.Driver().addQuery);
    EXPECT_EQ(target.Run(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Start");
    // The scene switches at the end of the first frame and starts in the second.
    EXPECT_EQ(GameObject::Find("Counter")->GetComponent<FrameCounter>()->updates, 2);
}

TEST_F(HeadlessTargetTest, RefusesCommandLinesItDoesNotKnow) {
    // 4294967296 is 2^32, one more than a 32-bit unsigned seed can hold; the next test accepts
    // 4294967295.
    const std::vector<std::vector<std::string>> refused = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--frames", "99999999999"},
        {"--window"}, {"--script"},        {"--log"},          {"--log", "verbose"},
        {"--seed"},   {"--seed", "-1"},    {"--seed", "7x"},   {"--seed", "4294967296"}};
    for (const auto& args : refused) {
        HeadlessTarget target;
        EXPECT_FALSE(Configure(target, args)) << args.front();
    }
}

TEST_F(HeadlessTargetTest, ASeedOnTheCommandLineMakesRunsDrawAlike) {
    // Configures a new target and takes eight draws from the global generator, so equal results
    // mean that the seed restarts the sequence and does not merely go on with it.
    auto draws = [](const std::string& seed) {
        HeadlessTarget target;
        EXPECT_TRUE(Configure(target, {"--seed", seed}));
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000000));
        return out;
    };
    EXPECT_EQ(draws("42"), draws("42"));
    EXPECT_NE(draws("42"), draws("43"));
    EXPECT_EQ(draws("4294967295").size(), 8u);
}

// The shipped game's log keeps warnings and errors; information lines only when the command line or
// PINBAND_LOG asks, the command line first.
TEST_F(HeadlessTargetTest, KeepsInformationLinesOnlyWhenAsked) {
    struct Case {
        const char* environment;  // null: not set
        std::vector<std::string> args;
        bool kept;
        // Warnings that mention PINBAND_LOG: an unknown value gives one, but none when --log
        // decides, as the two "chatty" rows show.
        int warnings;
    };
    const std::vector<Case> cases = {
        {nullptr, {}, false, 0},
        {nullptr, {"--log", "info"}, true, 0},
        {nullptr, {"--log", "warning"}, false, 0},
        {"info", {}, true, 0},
        {"warning", {}, false, 0},
        {"info", {"--log", "warning"}, false, 0},
        {"warning", {"--log", "info"}, true, 0},
        {"chatty", {}, false, 1},
        {"chatty", {"--log", "info"}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment ? c.environment : "(unset)") + " " +
                     (c.args.empty() ? "" : c.args.back()));
        if (c.environment)
            ::setenv("PINBAND_LOG", c.environment, 1);
        else
            ::unsetenv("PINBAND_LOG");
        // Information lines start out kept, so a case that expects false passes only if the target
        // switched them off.
        Debug::KeepInfo(true);
        log->entries.clear();
        HeadlessTarget target;
        ASSERT_TRUE(Configure(target, c.args));
        ASSERT_TRUE(target.InstallServices());
        EXPECT_EQ(Debug::KeepsInfo(), c.kept);
        EXPECT_EQ(log->CountContaining(LogLevel::Warning, "PINBAND_LOG"), c.warnings);
        // `log` points to a sink that Debug owns, so it has to be replaced at once, before the
        // next case clears its entries.
        Debug::RemoveAllSinks();
        log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
    }
    ::unsetenv("PINBAND_LOG");
}
