// The level flow's harness commands and state fields:
//
//   scene NAME       load a scene by name ("Start" runs the start-up gate) and run until it is active
//   level N          start level N (its shown number, from 1) as a player who won the N - 1 levels before
//                    it would: the stored position as those wins leave it, then the game scene loaded and
//                    run until the level has started, the buttons that unlock on those levels unlocked;
//                    without the application manager the "Start" scene is run first and its start-up gate
//                    opens the game scene
//   press BUTTON     click the UI button on the first active object of that name, as a touch at its centre
//                    would: refused when it is hidden, off the screen, covered or not taking clicks (a shown
//                    button that does not take clicks gives its own answer to the press first)
//
//   state fields: scene (the active scene), levelIndex and shownLevel (the stored position), panels (the
//   end-of-level screens shown: "inGame", "win", "lose"; "deadEnd" while the "No way through" notice is
//   up), analytics (report lines since the last state line), coins (the balance, while a coin display is
//   live), notice (what the note of a refused button says while it shows, else "").
#include <algorithm>
#include <set>
#include <string>

#include "device/RefusalNotice.h"
#include "economy/CurrencyManager.h"
#include "economy/PricedButton.h"
#include "game/DeadEndNotice.h"
#include "game/Harness.h"
#include "levels/GameManager.h"
#include "levels/LevelSettings.h"
#include "platform/content/Content.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Kelvo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/UIManager.h"
#include "sim/HeadlessPlay.h"

namespace {

constexpr const char* StartScene = "Start";
constexpr const char* GameScene = "Game";
// Frames a scene switch or a level start may take before the command gives up.
constexpr int SceneFrames = 10;
// Game time the start-up gate may take at most (its fallback is 4 seconds).
constexpr double GateSeconds = 5.0;

// Analytics lines reported before the last state line.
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
        HeadlessPlay::StepFrames(1);
    if (!IsActive(scene)) throw HarnessError("the scene " + scene + " did not load");
    // Its components' first frame.
    HeadlessPlay::StepFrames(1);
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
        HeadlessPlay::StepFrames(1);
    }
    return false;
}

// Highest level number `level` takes: far past any catalogue (the last levels loop), still quick to reach.
constexpr int MaxLevelNumber = 100000;

void Level(const Harness::Args& a) {
    const std::string usage = "level N";
    if (a.size() != 2) throw HarnessError("usage: " + usage);
    const int number = Harness::IntArg(a, 1, usage);
    if (number < 1 || number > MaxLevelNumber)
        throw HarnessError("level takes a level number from 1 to " + std::to_string(MaxLevelNumber));
    // The application manager lives in the first scene: run it as the game does.
    if (!NormalCatalogue()) LoadAndRun(StartScene);
    LevelsDataController* levels = NormalCatalogue();
    if (!levels) throw HarnessError("the Start scene made no GameManager with a level catalogue");
    if (levels->gameLevels.empty()) throw HarnessError("the level catalogue is empty");
    // A fresh install, then every win before level N, as the catalogue moves on after each.
    levels->SetCurrentLevelIndex(0);
    levels->SetHighestLevelIndex(-1);
    levels->SetShownLevelIndex(1);
    std::set<const GameLevelData*> played;
    for (int won = 1; won < number; ++won) {
        played.insert(levels->gameLevels[static_cast<size_t>(levels->LevelIndex())].TryGet());
        levels->IncreaseGameLevelIndex();
    }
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
    // Buttons that unlock on a level played on the way here are unlocked, as they are for a player.
    for (PricedButton* priced : FindObjectsOfType<PricedButton>(true)) {
        if (!priced->needsLevelToUnlock || priced->IsUnlocked() ||
            !played.contains(priced->unlockLevel.TryGet()))
            continue;
        priced->UnlockPowerUp();
        priced->UpdateStatus();
    }
}

// Clicks the button only where a finger could: visible, on the screen, on top at its centre, taking clicks.
void Press(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    auto* rect = object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
    if (!button || !rect) throw HarnessError("no button named " + name + " is shown");
    if (CanvasGroup::EffectiveAlpha(object) <= 0.0f) throw HarnessError("the button " + name + " is hidden");
    for (Canvas* canvas : Canvas::RootCanvasesTopFirst()) canvas->Refresh();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::width) ||
        centre.y > static_cast<float>(Screen::height))
        throw HarnessError("the button " + name + " is off the screen");
    if (EventSystem::ButtonAt(centre) != button) {
        GameObject* top = EventSystem::Raycast(centre);
        throw HarnessError("the button " + name + " is covered" + (top ? " by " + top->name : std::string()));
    }
    if (!button->Click()) throw HarnessError("the button " + name + " does not take clicks now");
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
    if (const DeadEndNotice* notice = FindObjectOfType<DeadEndNotice>(); notice && notice->Shown())
        shown.push_back("deadEnd");
    return shown;
}

Json Analytics() {
    const std::deque<Json>& lines = Kelvo::Lines();
    const size_t reported = Kelvo::ReportedCount();
    if (analyticsPrinted > reported) analyticsPrinted = 0;  // the facade was reset
    // Lines reported since the last state line that are still kept.
    const size_t fresh = std::min(reported - analyticsPrinted, lines.size());
    Json out = Json::array();
    for (size_t i = lines.size() - fresh; i < lines.size(); ++i) out.push_back(lines[i]);
    analyticsPrinted = reported;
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
        Press(a[1]);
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
    Harness::AddStateField("notice", [] { return Json(RefusalNotice::Shown()); });
    Harness::AddStateField("coins", [] {
        CurrencyManager* coins = CurrencyManager::Instance.TryGet();
        return coins ? Json(coins->Currency()) : Json(nullptr);
    });
});

}  // namespace
