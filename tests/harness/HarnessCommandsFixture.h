// A harness on a fresh headless engine with an in-memory settings store, for tests of its commands.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "game/Harness.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"

class HarnessCommandsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }
    // Runs lines; the error text of the first that fails, or "".
    std::string Run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out;
        if (harness.Run(in, out) == 0) return "";
        std::string last, line;
        for (std::istringstream printed(out.str()); std::getline(printed, line);) last = line;
        return Json::parse(last)["error"];
    }
    Harness harness;
};
