// Opening the desktop window where no display answers: the backend tries a bounded number of times, says
// why each try failed, and gives up with kNoWindow instead of running without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/glfw/GlfwBackend.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {
// Sets an environment variable (or clears it for nullopt) for the test's length.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* was = std::getenv(name)) previous_ = was;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

using GlfwBackendTest = EngineTest;

TEST_F(GlfwBackendTest, GivesUpOnADisplayThatNeverAnswersAfterBoundedTriesSayingWhy) {
    ScopedEnv display("DISPLAY", ":9873");  // no server listens there
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    WindowOptions options;
    options.frames = 1;
    EXPECT_EQ(GlfwBackend::Run(options), GlfwBackend::kNoWindow);
    EXPECT_EQ(log->CountContaining(LogLevel::Warning, "No window yet: cannot start GLFW"), 2);
    EXPECT_EQ(log->CountContaining(LogLevel::Warning, "trying again (1 of 3)"), 1);
    EXPECT_EQ(log->CountContaining(LogLevel::Warning, "trying again (2 of 3)"), 1);
    EXPECT_EQ(log->CountContaining(LogLevel::Warning, "; gave up after 3 tries."), 1);
    EXPECT_EQ(log->CountContaining(LogLevel::Warning, ":9873"), 6) << "GLFW's own line and ours, each try";
    EXPECT_EQ(Time::frameCount, 0) << "no frame ran without a window";
}
}  // namespace
