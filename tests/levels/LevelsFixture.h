// A fresh engine for the level flow: an in-memory settings store, a manual universal clock, haptics
// written to the log (switched on), fresh analytics, and helpers that build the application manager with
// a catalogue of code-made levels and a game scene around it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/HapticManager.h"
#include "levels/ClassicLevelManager.h"
#include "levels/GameLevelData.h"
#include "levels/GameManager.h"
#include "levels/LevelSettings.h"
#include "levels/NormalLevelsDataController.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/services/HapticsService.h"
#include "platform/services/Kelvo.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/UndoController.h"
#include "screens/LevelCompleteTransitionController.h"
#include "screens/LevelFailedTransitionController.h"
#include "screens/UIManager.h"
#include "tests/support/EngineFixture.h"

// A level whose board is an empty object named after the level; counts its loads.
class TestLevel : public GameLevelData {
  public:
    GameObject* LoadData() override {
        ++loads;
        return GameObject::Create("Board of " + name);
    }
    void SetupData() override {}
    int loads = 0;
};

class LevelsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        clock->SetUtc(2024, 12, 17, 23, 58, 7);
        DeviceClock::Install(std::move(manual));
        HapticsService::Install(std::make_unique<LogHaptics>());
        HapticManager::haptic = true;
        Kelvo::Reset();
        Random::InitState(7);
    }
    void TearDown() override {
        EngineTest::TearDown();
        HapticManager::haptic = false;
        UndoController::reportUndo = nullptr;
        DeviceClock::Install(std::make_unique<SystemClock>());
        Kelvo::Reset();
    }

    // A catalogue of `count` levels named Level1, Level2, ...; owned by the test.
    std::vector<Ref<GameLevelData>> Levels(int count) {
        std::vector<Ref<GameLevelData>> out;
        for (int i = 0; i < count; ++i) {
            auto level = std::make_unique<TestLevel>();
            level->name = "Level" + std::to_string(i + 1);
            out.push_back(level.get());
            assets.push_back(std::move(level));
        }
        return out;
    }
    TestLevel* LevelAsset(int index) { return assets.at(static_cast<size_t>(index)).get(); }

    // The application manager with a normal catalogue of `count` levels (not yet woken: call Wake()).
    GameManager* MakeGameManager(int count, int restartOnLevel = 0) {
        managerRoot = Make("GameManager");
        managerRoot->SetActive(false);
        GameManager* gm = managerRoot->AddComponent<GameManager>();
        GameObject* levels = GameObject::Create("NormalLevels", managerRoot->transform());
        catalogue = levels->AddComponent<NormalLevelsDataController>();
        catalogue->gameLevels = Levels(count);
        catalogue->restartOnLevel = restartOnLevel;
        gm->normalLevelsController = catalogue;
        return gm;
    }
    void Wake() { managerRoot->SetActive(true); }

    // The gameplay managers and screens of a game scene, woken at once (their first frame is the next).
    void MakeGameScene(bool withManager = true) {
        GameObject* root = Make("Game");
        root->SetActive(false);
        GameObject* hub = GameObject::Create("Managers", root->transform());
        events = hub->AddComponent<GameEventsProvider>();
        state = hub->AddComponent<GameStateProvider>();
        settings = hub->AddComponent<LevelSettings>();
        classic = hub->AddComponent<ClassicLevelManager>();
        if (withManager) settings->managers.push_back({GameType::Normal, classic});
        confetti = GameObject::Create("Confetti", root->transform());
        confetti->SetActive(false);
        hub->AddComponent<LevelCompleteTransitionController>()->confettis = confetti;
        hub->AddComponent<LevelFailedTransitionController>();
        ui = hub->AddComponent<UIManager>();
        ui->winPanel = Panel("WinPanel", root);
        ui->losePanel = Panel("LosePanel", root);
        ui->inGamePanel = Panel("InGamePanel", root);
        root->SetActive(true);
    }

    CanvasGroup* Panel(const std::string& name, GameObject* root) {
        return GameObject::Create(name, root->transform())->AddComponent<CanvasGroup>();
    }
    static bool Shown(const Ref<CanvasGroup>& panel) {
        return panel && panel->gameObject()->activeSelf() && panel->alpha() > 0.0f;
    }

    // Every information line written so far, in order.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (const LogEntry& e : log->entries)
            if (e.level == LogLevel::Info) out.push_back(e.message);
        return out;
    }

    std::vector<std::unique_ptr<TestLevel>> assets;
    ManualClock* clock = nullptr;
    GameObject* managerRoot = nullptr;
    LevelsDataController* catalogue = nullptr;
    GameEventsProvider* events = nullptr;
    GameStateProvider* state = nullptr;
    LevelSettings* settings = nullptr;
    ClassicLevelManager* classic = nullptr;
    UIManager* ui = nullptr;
    GameObject* confetti = nullptr;
};
