// The game scene as the level tools run it, without a window: a fresh engine with an in-memory settings
// store, the gameplay event hub and game state, the holder rack made from its template, and a board
// created from a board template, stepped on the headless clock. Bands are taken as a tap on one of their
// segments takes them.
#pragma once

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/PrefabController.h"

class SettingsStore;

class HeadlessGameScene {
  public:
    // Resets the engine and builds the scene; check ok() (the rack template may fail to load).
    HeadlessGameScene();
    // Resets the engine again and gives back the settings store that was installed before.
    ~HeadlessGameScene();
    HeadlessGameScene(const HeadlessGameScene&) = delete;
    HeadlessGameScene& operator=(const HeadlessGameScene&) = delete;

    // True when the scene was built; otherwise error() says why.
    bool ok() const { return rack != nullptr; }
    const std::string& error() const { return error_; }

    // Creates the board from its template (the preparation runs now), then runs the first frame, which
    // judges every band. Null when the copy cannot be made.
    GameObject* CreateBoard(const GameObject* boardTemplate);
    // Sets the game state to Play.
    void Play();
    // Runs frames of the headless clock.
    void Frames(int n);
    void Seconds(double seconds);
    // Touches the band's first segment at its position, as the touch picker hands a tap on; true when the
    // band left the board.
    bool Tap(Elastic* band);
    // Runs frames until no match is pending or being cleared on the rack, for at most limitSeconds of game
    // time.
    void SettleRack(double limitSeconds = 10.0);

    GameEventsProvider* events = nullptr;
    GameStateProvider* state = nullptr;
    ElasticsController* rack = nullptr;
    PrefabController* board = nullptr;
    GameObject* boardObject = nullptr;

    // What the events told so far.
    int bandsSelected = 0;
    int bandsCleared = 0;
    bool allCleared = false;
    bool boardFull = false;

  private:
    std::unique_ptr<SettingsStore> previousStore_;
    std::string error_;
};
