/*
 * Checks what the kit's logger writes for different senders, types and texts. The tests replace
 * the log's sinks with one capturing sink, send from small probe classes and compare the recorded
 * entries. The probes differ in how they are registered, since the tag in front of a message comes
 * from the registered name or, without one, from the C++ name.
 */
#include <gtest/gtest.h>

#include "kit/DebugsController.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace Vek {
// A kit class registered under its namespaced name, as the kit's own managers are.
class DebugProbeController : public Behaviour {};
}  // namespace Vek

namespace DebugTests {
// A game class in the global style, registered under its bare name.
class ElasticsProbe : public Behaviour {};
// Registered under no name: its C++ name is used, namespace included.
class UnregisteredProbe {};
// Not registered either; it is sent through a base pointer to show that the pointer's type picks
// the tag.
class DerivedProbe : public ElasticsProbe {};
}  // namespace DebugTests

REGISTER_COMPONENT_NAMED(Vek::DebugProbeController, "Vek.DebugProbeController");
REGISTER_COMPONENT_NAMED(DebugTests::ElasticsProbe, "ElasticsProbe");

namespace DebugTests {
namespace {

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

class DebugsControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::RemoveAllSinks();
        // The sink list takes ownership, so log is only borrowed and must not be used once
        // TearDown has removed the sinks.
        log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
    }
    void TearDown() override { Debug::RemoveAllSinks(); }
    CapturedLog* log = nullptr;
};

TEST_F(DebugsControllerTest, EveryLevelWritesThePlainInformationLine) {
    ElasticsProbe sender;
    for (DebugType type : {DebugType::Normal, DebugType::Warning, DebugType::Error}) {
        log->entries.clear();
        DebugsController::Send(&sender, "Board ready", type);
        // Ends the test on an empty log, where entries[0] would be out of bounds.
        ASSERT_EQ(log->entries.size(), 1u) << static_cast<int>(type);
        EXPECT_EQ(log->entries[0].level, LogLevel::Info);
        EXPECT_EQ(log->entries[0].message, "[ELASTICSPROBE] Board ready");
    }
}

TEST_F(DebugsControllerTest, TagIsTheUpperCasedFullNameOfTheSendersStaticClass) {
    Vek::DebugProbeController kit;
    UnregisteredProbe plain;
    DerivedProbe derived;
    const ElasticsProbe* asBase = &derived;
    DebugsController::Send(&kit, "a", DebugType::Normal);
    DebugsController::Send(&plain, "b", DebugType::Normal);
    DebugsController::Send(asBase, "c", DebugType::Normal);
    DebugsController::Send(&kit, "", DebugType::Normal);
    ASSERT_EQ(log->entries.size(), 4u);
    EXPECT_EQ(log->entries[0].message, "[VEK.DEBUGPROBECONTROLLER] a");
    // The :: of the C++ name is expected as a dot, in line with the registered names.
    EXPECT_EQ(log->entries[1].message, "[DEBUGTESTS.UNREGISTEREDPROBE] b");
    EXPECT_EQ(log->entries[2].message, "[ELASTICSPROBE] c");
    EXPECT_EQ(log->entries[3].message, "[VEK.DEBUGPROBECONTROLLER] ");
}

TEST_F(DebugsControllerTest, OtherTypeValuesWriteNothingAndANullSenderIsRefused) {
    ElasticsProbe sender;
    DebugsController::Send(&sender, "x", static_cast<DebugType>(3));
    DebugsController::Send(&sender, "x", static_cast<DebugType>(-1));
    EXPECT_TRUE(log->entries.empty());
    const ElasticsProbe* none = nullptr;
    // The type is a valid one here, so it is the null sender that throws, and it does so before
    // anything is logged.
    EXPECT_THROW(DebugsController::Send(none, "x", DebugType::Normal), NullReferenceError);
    EXPECT_TRUE(log->entries.empty());
}

}  // namespace
}  // namespace DebugTests
