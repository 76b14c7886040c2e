// Shared set-up of the economy tests: a fresh settings store and animator controllers made in code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/render/AnimatorController.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"

class EconomyTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto fresh = std::make_unique<MemorySettingsStore>();
        store = fresh.get();
        previousStore = PlayerPrefs::Install(std::move(fresh));
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::Install(std::move(previousStore));
    }

    // A controller with these triggers, bools and (empty) states; kept for the test's length.
    AnimatorController* Controller(const std::vector<std::string>& triggers,
                                   const std::vector<std::string>& bools = {},
                                   const std::vector<std::string>& states = {}) {
        auto controller = std::make_unique<AnimatorController>();
        for (const std::string& name : triggers)
            controller->parameters.push_back({name, AnimatorControllerParameterType::Trigger});
        for (const std::string& name : bools)
            controller->parameters.push_back({name, AnimatorControllerParameterType::Bool});
        for (const std::string& name : states) {
            AnimatorState state;
            state.name = name;
            controller->states.push_back(state);
        }
        controllers.push_back(std::move(controller));
        return controllers.back().get();
    }

    // Builds the objects of a content document into the scene; false (with the errors) when it fails to load.
    ::testing::AssertionResult Build(const char* json) {
        LoadReport report{"test.json", {}};
        auto roots = Content::BuildObjects(Json::parse(json), report);
        if (!report.ok()) return ::testing::AssertionFailure() << report.errors.front();
        for (auto& root : roots) Engine::Place(std::move(root), nullptr, nullptr);
        return ::testing::AssertionSuccess();
    }

    MemorySettingsStore* store = nullptr;
    std::unique_ptr<SettingsStore> previousStore;
    std::vector<std::unique_ptr<AnimatorController>> controllers;
};
