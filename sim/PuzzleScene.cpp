#include "sim/PuzzleScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/PersistedKeys.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/HangingElastic.h"
#include "puzzle/Nail.h"

namespace {
constexpr const char* MatchTrigger = "Match";
// Half extents of the tap probe: a finger-sized box.
constexpr Vector3 TapProbeHalfExtents = {0.1f, 0.1f, 0.1f};
constexpr float CameraZ = 50.0f;
// Room around the board and the rack on screen, as a share of their size.
constexpr float FrameMargin = 1.15f;
constexpr float RackGap = 2.0f;
constexpr float RackSpacing = 1.0f;
}  // namespace

float RackSettleSeconds(const ElasticsController& rack) {
    const float copy = rack.hangingElasticPrefab ? rack.hangingElasticPrefab->matchAnimationDuration : 0.0f;
    // A clear of three: the collection after the first pause, then three animations a pause apart; the
    // last copy frees its slot after its own animation, the rack compacts after the controller's pause,
    // and the all-cleared event follows the collection by its own pause.
    const float afterCollection =
        std::max({2.0f * rack.delayBetweenMatchAnimations + copy,
                  3.0f * rack.delayBetweenMatchAnimations + rack.matchAnimationDuration,
                  rack.delayBeforeAllClearCallback});
    // Two frames more: one for the release of the tap, one for the last wake-up.
    return rack.delayBeforeMatchFeedback + afterCollection + 2.0f * HeadlessBackend::frameSeconds;
}

void EndLevelOnOutcome(GameEventsProvider& events, GameStateProvider& state) {
    Ref<GameStateProvider> holder(&state);
    events.OnAllElasticsCleared.AddListener([holder] {
        if (holder && holder->CurrentGameState() != GameState::End) holder->ChangeGameState(GameState::End);
    });
    events.OnPlayerBoardFull.AddListener([holder] {
        if (holder) holder->ChangeGameState(GameState::Fail);
    });
}

PuzzleScene::PuzzleScene(const Timing& t) : timing(t), templates_(std::make_unique<Scene>()) {
    templates_->name = "PuzzleSceneTemplates";
}

PuzzleScene::~PuzzleScene() {
    if (rootRef_) DestroyImmediate(rootRef_.Raw());
}

void PuzzleScene::BuildTemplates() {
    animatorController_ = std::make_unique<AnimatorController>();
    animatorController_->name = "PuzzleSceneAnimator";
    AnimatorControllerParameter match;
    match.name = MatchTrigger;
    match.type = AnimatorControllerParameterType::Trigger;
    animatorController_->parameters.push_back(match);
    AnimatorState idle;
    idle.name = "Idle";
    animatorController_->states.push_back(idle);

    GameObject* hanging = GameObject::Create("HangingElastic", templates_.get());
    hangingTemplate_ = hanging->AddComponent<HangingElastic>();
    hangingTemplate_->meshRenderer = hanging->AddComponent<SkinnedMeshRenderer>();
    Animator* anim = hanging->AddComponent<Animator>();
    anim->runtimeAnimatorController = animatorController_.get();
    hangingTemplate_->anim = anim;
    hangingTemplate_->matchTrigger = MatchTrigger;

    GameObject* nail = GameObject::Create("HolderNail", templates_.get());
    nailTemplate_ = nail->AddComponent<Nail>();
    Animator* nailAnim = nail->AddComponent<Animator>();
    nailAnim->runtimeAnimatorController = animatorController_.get();
    nailTemplate_->anim = nailAnim;
}

std::unique_ptr<PuzzleScene> PuzzleScene::Create(const GameObject& boardTemplate, int rackSlots,
                                                 const GameObject* rackTemplate) {
    return Create(boardTemplate, rackSlots, rackTemplate, Timing());
}

std::unique_ptr<PuzzleScene> PuzzleScene::Create(const GameObject& boardTemplate, int rackSlots,
                                                 const GameObject* rackTemplate, const Timing& timing,
                                                 std::optional<int> quarterTurns) {
    if (!boardTemplate.GetComponentInChildren<PrefabController>(true)) {
        Debug::LogError("PuzzleScene: the template " + boardTemplate.name + " has no PrefabController.");
        return nullptr;
    }
    if (rackSlots < 1) {
        Debug::LogError("PuzzleScene: a rack needs at least one holder nail.");
        return nullptr;
    }
    std::unique_ptr<PuzzleScene> scene(new PuzzleScene(timing));

    // Everything is made under one inactive root, so each component finds its wiring when it wakes.
    GameObject* root = GameObject::Create("Game");
    root->SetActive(false);
    scene->root = root;
    scene->rootRef_ = root;

    GameObject* managers = GameObject::Create("Managers", root->transform());
    scene->events = managers->AddComponent<GameEventsProvider>();
    scene->state = managers->AddComponent<GameStateProvider>();
    scene->touch = managers->AddComponent<PlayerTouchController>();
    scene->touch->elasticLayer = 1 << ElasticLayer;
    scene->touch->castSizeVector = TapProbeHalfExtents;
    scene->undo = managers->AddComponent<UndoController>();

    if (rackTemplate) {
        if (!scene->CopyRack(*rackTemplate, rackSlots)) {
            Debug::LogError("PuzzleScene: the rack template " + rackTemplate->name +
                            " has no ElasticsController.");
            return nullptr;
        }
    } else {
        scene->BuildRack(rackSlots);
    }

    scene->boardObject = Instantiate(&boardTemplate, root->transform());
    scene->boardObject->name = boardTemplate.name;
    // Read by the rotator when the copy wakes, keyed by the copy's name.
    if (quarterTurns) PlayerPrefs::SetInt(Vek::PersistedKeys::Beaten(boardTemplate.name), *quarterTurns);
    scene->board = scene->boardObject->GetComponentInChildren<PrefabController>(true);

    // Looking down at the board from +Z: the camera's forward is world -Z.
    GameObject* cameraObject = GameObject::Create("Main Camera", root->transform());
    cameraObject->tag = Camera::MainCameraTag;
    cameraObject->transform()->SetPositionAndRotation({0, 0, CameraZ}, Quaternion::Euler(0, 180, 0));
    scene->camera = cameraObject->AddComponent<Camera>();
    scene->camera->orthographic = true;

    root->SetActive(true);
    // Board preparation may have turned the board in its creation step: frame it as it now lies.
    scene->FrameBoard();
    return scene;
}

void PuzzleScene::BuildRack(int rackSlots) {
    BuildTemplates();
    builtRack_ = true;
    GameObject* rackObject = GameObject::Create("Rack", root->transform());
    rack = rackObject->AddComponent<ElasticsController>();
    rack->hangingElasticPrefab = hangingTemplate_;
    rack->nailPrefab = nailTemplate_;
    rack->spacingBetweenNailsFactor = RackSpacing;
    timing.ApplyTo(*rack);
    rack->bottomNailsParent = rackObject->transform();
    for (int i = 0; i < rackSlots; ++i) {
        GameObject* g = GameObject::Create("HolderNail" + std::to_string(i), rackObject->transform());
        g->transform()->SetLocalPosition(
            {(static_cast<float>(i) - static_cast<float>(rackSlots) * 0.5f + 0.5f) * RackSpacing, 0, 0});
        Nail* nail = g->AddComponent<Nail>();
        Animator* anim = g->AddComponent<Animator>();
        anim->runtimeAnimatorController = animatorController_.get();
        nail->anim = anim;
        rack->nailsSpawned.push_back(nail);
    }
}

bool PuzzleScene::CopyRack(const GameObject& rackTemplate, int rackSlots) {
    GameObject* rackObject = Instantiate(&rackTemplate, root->transform());
    rack = rackObject->GetComponentInChildren<ElasticsController>(true);
    if (!rack) return false;
    // The last listed nail is slot 0: a shorter rack keeps the last ones and puts the others away.
    std::vector<Ref<Nail>>& nails = rack->nailsSpawned;
    const int surplus = static_cast<int>(nails.size()) - rackSlots;
    if (surplus > 0) {
        for (int i = 0; i < surplus; ++i)
            if (nails[i]) nails[i]->gameObject()->SetActive(false);
        nails.erase(nails.begin(), nails.begin() + surplus);
    }
    extraNails_ = std::max(0, -surplus);
    return true;
}

void PuzzleScene::FrameBoard() {
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    auto include = [&](Vector3 p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    for (const Ref<Elastic>& band : board->prefabElastics) {
        if (!band) continue;
        for (const Ref<ElasticCollider>& segment : band->colliders)
            if (segment) include(segment->transform()->position());
    }
    if (minX > maxX) include({0, 0, 0});
    if (builtRack_) {
        // A rack built here sits under the board, centred on it.
        rack->bottomNailsParent->SetPosition({(minX + maxX) * 0.5f, minY - RackGap, 0});
    }
    for (const Ref<Nail>& nail : rack->nailsSpawned)
        if (nail) include(nail->transform()->position());
    const float halfWidth = (maxX - minX) * 0.5f + 1.0f, halfHeight = (maxY - minY) * 0.5f + 1.0f;
    camera->transform()->SetPosition({(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, CameraZ});
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    camera->orthographicSize = std::max(halfHeight, halfWidth / aspect) * FrameMargin;
}

void PuzzleScene::Begin() {
    EndLevelOnOutcome(*events, *state);
    HeadlessBackend::StepFrames(1);
    if (extraNails_ > 0) rack->SpawnNewNails(extraNails_);
    extraNails_ = 0;
    state->ChangeGameState(GameState::Play);
}

float PuzzleScene::SettleSeconds() const {
    return RackSettleSeconds(*rack);
}

Vector2 PuzzleScene::ScreenPointOf(const Elastic* band) const {
    if (!band || band->colliders.empty() || !band->colliders.front()) return {};
    Vector3 p = camera->WorldToScreenPoint(band->colliders.front()->transform()->position());
    return {p.x, p.y};
}

Elastic* PuzzleScene::Band(const std::string& name) const {
    for (const Ref<Elastic>& band : board->prefabElastics)
        if (band && band->gameObject()->name == name) return band.Raw();
    return nullptr;
}

bool PuzzleScene::Tap(Elastic* band) {
    if (!band || band->colliders.empty() || !band->colliders.front()) return false;
    ElasticCollider* segment = band->colliders.front().Get();
    segment->GotTouched(segment->transform()->position());
    return band->IsSelected();
}

void PuzzleScene::SettleRack(double limitSeconds) {
    const int limit = static_cast<int>(limitSeconds / HeadlessBackend::frameSeconds);
    for (int i = 0; i < limit; ++i) {
        // A match is pending from the moment three copies hang (the rack pauses before flagging them)
        // until the last of its copies has gone.
        bool clearing = !rack->NoMatchPending();
        for (const NailElasticLink& link : rack->links) clearing = clearing || link.playingMatchAnimation;
        if (!clearing) return;
        HeadlessBackend::StepFrames(1);
    }
}
