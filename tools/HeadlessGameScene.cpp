/*
 * Builds a playable rack and board on the headless backend and steps them by hand. The constructor
 * resets the engine, swaps in a settings store, creates the managers, subscribes the counters and
 * makes the rack; CreateBoard, Play and Tap then drive that scene. The engine and the installed
 * store are shared by the whole process, so two of these objects must not live at the same time.
 */
#include "tools/HeadlessGameScene.h"

#include <map>

#include "platform/Engine.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tools/ContentPaths.h"

HeadlessGameScene::HeadlessGameScene() {
    Engine::Reset();
    // The displaced store is kept here because the destructor has to hand it back.
    previousStore_ = PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    HeadlessBackend::frameSeconds = 1.0f / 60.0f;
    SceneManager::CreateScene("Game");

    GameObject* managers = GameObject::Create("Managers");
    events = managers->AddComponent<GameEventsProvider>();
    state = managers->AddComponent<GameStateProvider>();
    // The listeners capture this, so the object must stay at one address; the deleted copy
    // constructor also rules out moving.
    events->OnElasticSelected.AddListener([this](Elastic*) { ++bandsSelected; });
    events->OnElasticCleared.AddListener([this](Elastic*) { ++bandsCleared; });
    events->OnAllElasticsCleared.AddListener([this]() { allCleared = true; });
    events->OnPlayerBoardFull.AddListener([this]() { boardFull = true; });

    const GameObject* rackTemplate = Resources::Load<GameObject>(ContentPaths::RackTemplate);
    GameObject* rackObject = rackTemplate ? Instantiate(rackTemplate) : nullptr;
    rack = rackObject ? rackObject->GetComponent<ElasticsController>() : nullptr;
    // A missing template and a template without the component both end here with a null rack,
    // which is what ok() tests.
    if (!rack)
        error_ = std::string("the rack template ") + ContentPaths::RackTemplate +
                 " does not load or has no ElasticsController";
}

HeadlessGameScene::~HeadlessGameScene() {
    Engine::Reset();
    if (previousStore_) PlayerPrefs::Install(std::move(previousStore_));
}

GameObject* HeadlessGameScene::CreateBoard(const GameObject* boardTemplate) {
    if (!boardTemplate) return nullptr;
    // The copy is placed at the template's own position and rotation.
    boardObject = Instantiate(boardTemplate, boardTemplate->transform()->position(),
                              boardTemplate->transform()->rotation());
    board = boardObject ? boardObject->GetComponent<PrefabController>() : nullptr;
    Frames(1);
    return boardObject;
}

void HeadlessGameScene::Play() {
    if (state) state->ChangeGameState(GameState::Play);
}

void HeadlessGameScene::Frames(int n) {
    HeadlessBackend::StepFrames(n);
}

void HeadlessGameScene::Seconds(double seconds) {
    HeadlessBackend::StepSeconds(seconds);
}

bool HeadlessGameScene::Tap(Elastic* band) {
    if (!band || band->colliders.empty() || !band->colliders.front()) return false;
    ElasticCollider* segment = band->colliders.front().Get();
    segment->GotTouched(segment->transform()->position());
    return band->IsSelected();
}

void HeadlessGameScene::SettleRack(double limitSeconds) {
    // The cast drops the fraction of a frame; the default 10 seconds at 1/60 second come to about
    // 600 frames.
    const int limit = static_cast<int>(limitSeconds / HeadlessBackend::frameSeconds);
    for (int i = 0; i < limit; ++i) {
        // A match is pending from the moment three copies hang (the rack pauses before flagging them)
        // until the last of its copies has gone.
        bool clearing = false;
        // Copies are counted by the address of their colour data, afresh each frame. Two waiting
        // copies leave the rack at rest; the third makes the count 3 and marks a match as pending.
        // Once clearing is true the count stops, which no longer matters.
        std::map<const ElasticData*, int> waiting;
        for (const NailElasticLink& link : rack->links) {
            clearing = clearing || link.playingMatchAnimation;
            if (link.elastic && !link.playingMatchAnimation)
                clearing = clearing || ++waiting[link.elastic->data.Raw()] >= 3;
        }
        // The test comes before the step, so a rack already at rest costs no frame.
        if (!clearing) return;
        Frames(1);
    }
}
