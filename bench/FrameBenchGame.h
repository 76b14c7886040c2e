// The real game on its largest shipped board, as the frame benchmarks play it: natively (bench_Frame) and
// in the browser build under node (bench_frame_node). Phone screen size, a fresh install, the level
// settled; a tap that takes a band and the undo that puts it back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "levels/GameManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/BatteryService.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/PrefabController.h"
#include "puzzle/UndoController.h"

namespace frame_bench {

// The phone screen every target draws, in pixels (9 : 19.5).
constexpr int ScreenWidth = 540;
constexpr int ScreenHeight = 1170;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Game time the level runs before measuring: its start, the first animations.
constexpr double SettleSeconds = 1.0;

struct Largest {
    int level = -1;
    int bands = 0;
};

inline int BandsOnBoard() {
    PrefabController* board = PrefabController::Instance.TryGet();
    return board ? static_cast<int>(board->prefabElastics.size()) : 0;
}

// A fresh engine and settings store with the game's first scene run, as a new install starts. The device's
// battery and clock are held still: the desktop reads the battery from the system every few seconds and
// the status bar's clock changes its text each minute, neither of which is a frame's work.
inline void FreshGame() {
    Engine::Reset();
    PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    BatteryService::Install(std::make_unique<FixedBattery>(0.8f));
    const SystemClock host;
    const int64_t now = host.UnixMilliseconds();
    DeviceClock::Install(std::make_unique<ManualClock>(now, host.UtcOffsetSeconds(now)));
    Screen::width = ScreenWidth;
    Screen::height = ScreenHeight;
    Harness().Execute("seed 1");
}

// Plays every level of the catalogue once to find the one with the most bands (the first of equals).
inline Largest FindLargest() {
    FreshGame();
    Harness harness;
    harness.Execute("level 1");
    const int count = static_cast<int>(GameManager::Instance->LevelController(false)->gameLevels.size());
    Largest best;
    for (int level = 1; level <= count; ++level) {
        harness.Execute("level " + std::to_string(level));
        if (BandsOnBoard() > best.bands) best = {level, BandsOnBoard()};
    }
    return best;
}

// The level started in a fresh game and settled; empty, or why not (Harness errors are thrown).
inline std::string StartLevel(const Largest& level) {
    FreshGame();
    Harness().Execute("level " + std::to_string(level.level));
    HeadlessBackend::StepSeconds(SettleSeconds);
    return BandsOnBoard() == level.bands ? std::string() : "the largest level did not start";
}

// Where a tap takes a band now: over the first segment of a playable band whose segment nothing else
// shares; nothing when there is no such band.
inline std::optional<Vector2> TakingTap() {
    PrefabController* board = PrefabController::Instance.TryGet();
    Camera* camera = Camera::main();
    if (!board || !camera) return std::nullopt;
    std::vector<Elastic*> playable = board->GetPlayableElastics();
    if (playable.empty()) return std::nullopt;
    Vector3 p = camera->WorldToScreenPoint(playable.front()->colliders.front()->transform()->position());
    return Vector2{p.x, p.y};
}

inline int BandsTaken() {
    int taken = 0;
    for (const Ref<Elastic>& band : PrefabController::Instance->prefabElastics) taken += band->IsSelected();
    return taken;
}

// One measured step of each kind, with the untimed work around it. timed(step) runs step under the
// clock; the result is empty, or what went wrong.
template <class Timed>
std::string TapOnce(Timed&& timed) {
    UndoController* undo = UndoController::Instance.TryGet();
    std::optional<Vector2> at = TakingTap();
    const int before = BandsTaken();
    if (!at || !undo) return "no band to take";
    // The frame in which a tap takes a band (picking, the band leaving, its copy on the rack, every band
    // judged again, the undo record); then the move is undone and the board settles.
    Input::QueuePointerDown(*at);
    timed([] { Engine::Step(FrameSeconds); });
    Input::QueuePointerUp(*at);
    Engine::Step(FrameSeconds);
    if (BandsTaken() != before + 1) return "the tap took no band";
    undo->UndoLastMove();
    HeadlessBackend::StepSeconds(SettleSeconds);
    return {};
}

template <class Timed>
std::string UndoOnce(Timed&& timed) {
    UndoController* undo = UndoController::Instance.TryGet();
    std::optional<Vector2> at = TakingTap();
    const int before = BandsTaken();
    if (!at || !undo) return "no band to take";
    HeadlessBackend::Tap(*at);
    HeadlessBackend::StepSeconds(SettleSeconds);
    if (BandsTaken() != before + 1) return "the tap took no band";
    // The frame of an undo (the band back on the board, its copy off the rack, every band judged again).
    timed([undo] {
        undo->UndoLastMove();
        Engine::Step(FrameSeconds);
    });
    HeadlessBackend::StepSeconds(SettleSeconds);
    if (BandsTaken() != before) return "the undo did not bring the band back";
    return {};
}

// The board's re-judge after a move: a playable band leaves the board and the board judges it (timed);
// then it comes back and is judged again (timed too, a move each way).
template <class Timed>
std::string RejudgeOnce(Timed&& timed) {
    PrefabController* board = PrefabController::Instance.TryGet();
    if (!board) return "no board";
    std::vector<Elastic*> playable = board->GetPlayableElastics();
    if (playable.empty()) return "no band to take";
    Elastic* band = playable.front();
    band->SelectedState();
    timed([board, band] { board->CheckChangedElastics(band); });
    if (!band->IsSelected()) return "the band did not leave the board";
    band->elementsParent->SetActive(true);
    timed([board, band] { board->CheckChangedElastics(band); });
    return {};
}

}  // namespace frame_bench
