// A fresh engine with recorded haptics (switched on), an in-memory settings store and a seeded random
// source; `Level()` builds a small board in code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/HapticManager.h"
#include "platform/core/Random.h"
#include "platform/services/HapticsService.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "sim/BoardBuilder.h"
#include "tests/support/EngineFixture.h"

class PuzzleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recorder = std::make_unique<RecordingHaptics>();
        haptics = recorder.get();
        HapticsService::Install(std::move(recorder));
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        HapticManager::haptic = true;
        Random::InitState(7);
    }
    void TearDown() override {
        level.reset();
        EngineTest::TearDown();
        HapticManager::haptic = false;
    }

    // The board under construction; made on first use.
    BoardBuilder& Level() {
        if (!level) level = std::make_unique<BoardBuilder>();
        return *level;
    }

    // Presets played so far, in order.
    std::vector<HapticPreset> Presets() const {
        std::vector<HapticPreset> out;
        for (const auto& p : haptics->played)
            if (p.kind == RecordingHaptics::Kind::Preset) out.push_back(p.preset);
        return out;
    }

    // Lines of the information log that begin with the tag of the sender's class.
    int Sent(const std::string& tag, const std::string& message) const {
        return log->Count(LogLevel::Info, "[" + tag + "] " + message);
    }

    std::unique_ptr<BoardBuilder> level;
    RecordingHaptics* haptics = nullptr;
};
