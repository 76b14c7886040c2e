// The level flow's harness commands and state fields:
//
//   scene NAME       load a scene by name ("Start" runs the start-up gate) and run until it is active
//   level N          set the stored level index to N, then load the game scene and run until the level
//                    has started; without the application manager the "Start" scene is run first and
//                    its start-up gate opens the game scene
//   press BUTTON     click the UI button on the first active object of that name
//
//   state fields: scene (the active scene), levelIndex and shownLevel (the stored position), panels (the
//   end-of-level screens shown: "inGame", "win", "lose"), analytics (report lines since the last state
//   line), coins (the balance, while a coin display is live).
#include <string>

#include "economy/CurrencyManager.h"
#include "game/Harness.h"
#include "levels/GameManager.h"
#include "levels/LevelSettings.h"
#include "levels/UIManager.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Content.h"
#include "platform/Kelvo.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {

constexpr const char* StartScene = "Start";
constexpr const char* GameScene = "Game";
// Frames a scene switch or a level start may take before the command gives up.
constexpr int SceneFrames = 10;
// Game time the start-up gate may take at most (its fallback is 4 seconds).
constexpr double GateSeconds = 5.0;

// Analytics lines already printed by a state line.
size_t analyticsPrinted = 0;

bool IsActive(const std::string& scene) {
    return SceneManager::GetActiveScene() && SceneManager::GetActiveScene()->name == scene;
}

bool InBuildList(const std::string& scene) {
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
        if (SceneManager::SceneNameAt(i) == scene) return true;
    return false;
}

// Loads the scene and runs frames until it is active (the switch happens at the end of a frame).
void LoadAndRun(const std::string& scene) {
    if (!InBuildList(scene)) throw HarnessError("no scene named " + scene + " in the build list");
    SceneManager::LoadScene(scene);
    for (int i = 0; i < SceneFrames && (SceneManager::HasPendingLoad() || !IsActive(scene)); ++i)
        HeadlessBackend::StepFrames(1);
    if (!IsActive(scene)) throw HarnessError("the scene " + scene + " did not load");
    // Its components' first frame.
    HeadlessBackend::StepFrames(1);
}

LevelsDataController* NormalCatalogue() {
    return GameManager::Instance ? GameManager::Instance->LevelController(false) : nullptr;
}

// Runs frames until the level of the game scene has started, for at most `seconds` of game time.
bool RunUntilLevelStarted(double seconds) {
    const double until = Time::time + seconds;
    while (Time::time <= until) {
        if (IsActive(GameScene) && !SceneManager::HasPendingLoad() && LevelSettings::Instance &&
            LevelSettings::Instance->HasStarted())
            return true;
        HeadlessBackend::StepFrames(1);
    }
    return false;
}

void Level(const Harness::Args& a) {
    const std::string usage = "level N";
    if (a.size() != 2) throw HarnessError("usage: " + usage);
    const int index = Harness::IntArg(a, 1, usage);
    // The application manager lives in the first scene: run it as the game does.
    if (!NormalCatalogue()) LoadAndRun(StartScene);
    LevelsDataController* levels = NormalCatalogue();
    if (!levels) throw HarnessError("the Start scene made no GameManager with a level catalogue");
    const auto count = static_cast<int>(levels->gameLevels.size());
    if (index < 0 || index >= count)
        throw HarnessError("level " + std::to_string(index) + " is outside the catalogue (0 to " +
                           std::to_string(count - 1) + ")");
    levels->SetCurrentLevelIndex(index);
    if (IsActive(StartScene)) {
        // The start-up gate opens the game scene (at the latest after its fallback).
        if (!RunUntilLevelStarted(GateSeconds))
            throw HarnessError("the start-up gate did not open the Game scene");
    } else {
        SceneManager::LoadScene(GameScene);
        if (!RunUntilLevelStarted(1.0)) throw HarnessError("the Game scene did not load");
    }
    if (LevelSettings::Instance->gameStatus != GameStatus::Play)
        throw HarnessError("the level did not start (see the log)");
}

Json Panels() {
    Json shown = Json::array();
    UIManager* ui = UIManager::Instance.TryGet();
    if (!ui) return shown;
    const std::pair<const char*, const Ref<CanvasGroup>*> panels[] = {
        {"inGame", &ui->inGamePanel}, {"win", &ui->winPanel}, {"lose", &ui->losePanel}};
    for (const auto& [role, panel] : panels) {
        CanvasGroup* group = panel->TryGet();
        if (group && group->gameObject()->activeInHierarchy() && group->alpha() > 0.0f) shown.push_back(role);
    }
    return shown;
}

Json Analytics() {
    const std::vector<Json>& lines = Kelvo::Lines();
    if (analyticsPrinted > lines.size()) analyticsPrinted = 0;  // the facade was reset
    Json out = Json::array();
    for (size_t i = analyticsPrinted; i < lines.size(); ++i) out.push_back(lines[i]);
    analyticsPrinted = lines.size();
    return out;
}

const HarnessExtension levels([] {
    Harness::AddCommand("scene", "scene NAME", [](Harness&, const Harness::Args& a) {
        if (a.size() != 2) throw HarnessError("usage: scene NAME");
        LoadAndRun(a[1]);
    });
    Harness::AddCommand("level", "level N", [](Harness&, const Harness::Args& a) { Level(a); });
    Harness::AddCommand("press", "press BUTTON", [](Harness&, const Harness::Args& a) {
        if (a.size() != 2) throw HarnessError("usage: press BUTTON");
        if (!Button::Press(a[1])) throw HarnessError("no button named " + a[1] + " takes clicks now");
    });

    Harness::AddStateField("scene", [] {
        Scene* active = SceneManager::GetActiveScene();
        return active ? Json(active->name) : Json(nullptr);
    });
    Harness::AddStateField("levelIndex", [] {
        LevelsDataController* c = NormalCatalogue();
        return c ? Json(c->LevelIndex()) : Json(nullptr);
    });
    Harness::AddStateField("shownLevel", [] {
        LevelsDataController* c = NormalCatalogue();
        return c ? Json(c->ShownLevelIndex()) : Json(nullptr);
    });
    Harness::AddStateField("panels", Panels);
    Harness::AddStateField("analytics", Analytics);
    Harness::AddStateField("coins", [] {
        CurrencyManager* coins = CurrencyManager::Instance.TryGet();
        return coins ? Json(coins->Currency()) : Json(nullptr);
    });
});

}  // namespace
