/*
 * Assembles a puzzle level in code, with its managers, board, rack and camera. The constructor
 * makes the shared assets and templates first, then an inactive level that points to them. AddBand
 * and AddRack fill it, with Line supplying segments and Colour the band data; Build passes on the
 * last settings and switches the level on, and Play starts the game state. The builder owns the
 * assets and the templates, so the raw pointers it hands out last no longer than it does.
 */
#include "sim/BoardBuilder.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SplineMesh.h"
#include "puzzle/ElasticManager.h"
#include "puzzle/Feedback.h"
#include "puzzle/ParticleSystemColorChanger.h"

namespace {
constexpr float RackY = -8.0f;
constexpr float BoardNailZ = -1.0f;
constexpr float PlayableSize = 1.0f;
constexpr float NotPlayableSize = 0.6f;
constexpr float SizeAdjustmentDuration = 0.2f;
// Half extents of the tap probe: a finger-sized box.
constexpr Vector3 TapProbeHalfExtents = {0.1f, 0.1f, 0.1f};
}  // namespace

// Splits a straight run into equal boxes at most about one unit long, laid end to end. From (0, 0)
// to (2.5, 0) gives 3 pieces of 0.833, centred at x 0.417, 1.25 and 2.083.
std::vector<BoardBuilder::Segment> BoardBuilder::Line(Vector2 from, Vector2 to, float z) {
    Vector2 delta = to - from;
    float length = delta.magnitude();
    // The small tolerance keeps rounding from adding a piece: a length of 2.00005 gives 2, not 3.
    // A zero length still gives 1.
    int pieces = std::max(1, static_cast<int>(std::ceil(length - 1e-4f)));
    float pieceLength = length / static_cast<float>(pieces);
    float angle = std::atan2(delta.y, delta.x) * 180.0f / 3.14159265f;
    std::vector<Segment> segments;
    for (int i = 0; i < pieces; ++i) {
        Vector2 centre = from + delta * ((static_cast<float>(i) + 0.5f) / static_cast<float>(pieces));
        Segment s;
        s.position = {centre.x, centre.y, z};
        // The minimum length leaves a box of some width when both ends coincide.
        s.size = {std::max(pieceLength, 0.05f), 0.3f, 0.2f};
        s.angle = angle;
        segments.push_back(s);
    }
    return segments;
}

BoardBuilder::BoardBuilder() : templates_(std::make_unique<Scene>()) {
    templates_->name = "BoardBuilderTemplates";
    hiddenMaterial = MakeMaterial("Hidden", {0.5f, 0.5f, 0.5f, 1.0f});

    // The controller must exist before BuildTemplates, since AddAnimator hands it to the
    // templates. It has one idle state and no transitions, so the triggers are known names that
    // lead to no other state.
    auto controller = std::make_unique<AnimatorController>();
    controller->name = "BoardAnimator";
    for (const char* trigger : {WrongTrigger, MatchTrigger, FullTrigger}) {
        AnimatorControllerParameter p;
        p.name = trigger;
        p.type = AnimatorControllerParameterType::Trigger;
        controller->parameters.push_back(p);
    }
    AnimatorState idle;
    idle.name = "Idle";
    controller->states.push_back(idle);
    animatorController_ = controller.get();
    assets_.push_back(std::move(controller));

    BuildTemplates();

    root = GameObject::Create("Level");
    // A Ref beside the plain pointer, so the destructor can tell whether the level has already
    // been destroyed.
    rootRef_ = root;
    // Inactive until Build, so that bands, nails and settings are in place before the level goes
    // live.
    root->SetActive(false);

    GameObject* managers = GameObject::Create("Managers", root->transform());
    events = managers->AddComponent<GameEventsProvider>();
    state = managers->AddComponent<GameStateProvider>();
    rack = managers->AddComponent<ElasticsController>();
    touch = managers->AddComponent<PlayerTouchController>();
    touch->elasticLayer = ElasticLayerMask;
    touch->castSizeVector = TapProbeHalfExtents;

    boardObject_ = GameObject::Create("Board", root->transform());
    board = boardObject_->AddComponent<PrefabController>();

    rackObject_ = GameObject::Create("Rack", root->transform());
    rackObject_->transform()->SetPosition({0, RackY, 0});
    rack->bottomNailsParent = rackObject_->transform();
    rack->nailPrefab = nailTemplate;
    rack->hangingElasticPrefab = hangingTemplate;

    // Looking down at the board from +Z: the camera's forward is world -Z.
    GameObject* cameraObject = GameObject::Create("Main Camera", root->transform());
    cameraObject->tag = Camera::MainCameraTag;
    cameraObject->transform()->SetPositionAndRotation({0, 0, 50}, Quaternion::Euler(0, 180, 0));
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;
}

BoardBuilder::~BoardBuilder() {
    // The level goes with its builder: its components hold the builder's colours and templates.
    if (GameObject* level = rootRef_.TryGet()) DestroyImmediate(level);
}

// assets_ owns the material; the returned pointer stays valid as the vector grows, because only
// the owning pointers move.
Material* BoardBuilder::MakeMaterial(const std::string& name, Color color) {
    auto material = std::make_unique<Material>();
    material->name = name;
    material->color = color;
    Material* raw = material.get();
    assets_.push_back(std::move(material));
    return raw;
}

Animator* BoardBuilder::AddAnimator(GameObject* owner) {
    Animator* anim = owner->AddComponent<Animator>();
    anim->runtimeAnimatorController = animatorController_;
    return anim;
}

// The position is in world space: AddRack passes RackY although the parent already stands at that
// height.
Nail* BoardBuilder::AddNail(const std::string& name, Transform* parent, Vector3 position) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(position);
    Nail* nail = g->AddComponent<Nail>();
    nail->anim = AddAnimator(g);
    return nail;
}

// Builds the prefabs in the separate templates_ scene, away from the level. The feedback comes
// first because the hanging band refers to it.
void BoardBuilder::BuildTemplates() {
    GameObject* feedback = GameObject::Create("TouchFeedback", templates_.get());
    ParticleSystem* burst = feedback->AddComponent<ParticleSystem>();
    auto* changer = feedback->AddComponent<ParticleSystemColorChanger>();
    changer->particles.push_back(burst);
    feedbackTemplate = feedback->AddComponent<Feedback>();
    feedbackTemplate->colorChangeableScript = changer;

    yesFeedbackTemplate = GameObject::Create("YesFeedback", templates_.get());
    yesFeedbackTemplate->AddComponent<ParticleSystem>();

    GameObject* hanging = GameObject::Create("HangingElastic", templates_.get());
    hangingTemplate = hanging->AddComponent<HangingElastic>();
    hangingTemplate->meshRenderer = hanging->AddComponent<SkinnedMeshRenderer>();
    hangingTemplate->anim = AddAnimator(hanging);
    hangingTemplate->matchTrigger = MatchTrigger;
    hangingTemplate->particlesMatchFeedback = feedbackTemplate;

    GameObject* nail = GameObject::Create("HolderNail", templates_.get());
    nailTemplate = nail->AddComponent<Nail>();
    nailTemplate->anim = AddAnimator(nail);
}

// Returns the existing data when the name is already taken, even if color differs, so bands asking
// for the same name share one object.
ElasticData* BoardBuilder::Colour(const std::string& name, Color color) {
    // The cast is needed because assets_ also holds materials, one of them under the same name.
    for (const auto& asset : assets_)
        if (auto* data = dynamic_cast<ElasticData*>(asset.get()); data && data->name == name) return data;
    auto data = std::make_unique<BasicElasticData>();
    data->name = name;
    data->color = color;
    data->elasticMaterial = MakeMaterial(name, color);
    // Halves red, green and blue but keeps alpha: (1, 0.6, 0.2, 1) becomes (0.5, 0.3, 0.1, 1).
    data->darkenedElasticMaterial =
        MakeMaterial(name + "Dark", {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a});
    ElasticData* raw = data.get();
    assets_.push_back(std::move(data));
    return raw;
}

// Builds a band from boxes in world coordinates, in order from one end to the other: the first and
// last decide where the nails go. With no segments the band has neither colliders nor nails.
BasicElastic* BoardBuilder::AddBand(const std::string& name, ElasticData* colour,
                                    const std::vector<Segment>& segments) {
    GameObject* bandObject = GameObject::Create(name, boardObject_->transform());
    float z = segments.empty() ? 0.0f : segments.front().position.z;
    bandObject->transform()->SetPosition({0, 0, z});
    BasicElastic* band = bandObject->AddComponent<BasicElastic>();
    band->data = colour;
    band->hiddenMaterial = hiddenMaterial;
    band->playableSize = PlayableSize;
    band->notPlayableSize = NotPlayableSize;
    band->wrongTrigger = WrongTrigger;
    band->clearTouchFeedback = feedbackTemplate;
    band->yesTouchFeedback = yesFeedbackTemplate;
    band->anim = AddAnimator(bandObject);

    GameObject* elements = GameObject::Create("Elements", bandObject->transform());
    band->elementsParent = elements;
    band->meshRenderer = elements->AddComponent<MeshRenderer>();
    GameObject* collidersObject = GameObject::Create("Colliders", elements->transform());
    band->collidersParent = collidersObject->transform();

    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        GameObject* g = GameObject::Create("Segment" + std::to_string(i), collidersObject->transform());
        g->layer = ElasticLayer;
        g->transform()->SetPositionAndRotation(s.position, Quaternion::Euler(0, 0, s.angle));
        BoxCollider* box = g->AddComponent<BoxCollider>();
        box->size = s.size;
        ElasticCollider* segment = g->AddComponent<ElasticCollider>();
        segment->elasticLayer = ElasticLayerMask;
        segment->coll = box;
        band->colliders.push_back(segment);
    }

    ElasticManager* shape = bandObject->AddComponent<ElasticManager>();
    shape->meshRenderer = band->meshRenderer;
    shape->splineMesh = elements->AddComponent<SplineMesh>();
    shape->sizeAdjustmentDuration = SizeAdjustmentDuration;
    if (!segments.empty()) {
        const Segment& first = segments.front();
        const Segment& last = segments.back();
        // Steps back half a box from the first centre along its angle, and forward from the last,
        // to reach the band's ends. For the run to (2.5, 0): 0.417 - 0.417 = 0 and 2.083 + 0.417 =
        // 2.5.
        Vector3 start =
            first.position - Quaternion::Euler(0, 0, first.angle) * Vector3{first.size.x * 0.5f, 0, 0};
        Vector3 end = last.position + Quaternion::Euler(0, 0, last.angle) * Vector3{last.size.x * 0.5f, 0, 0};
        shape->target1 = AddNail(name + "NailA", bandObject->transform(), {start.x, start.y, BoardNailZ});
        shape->target2 = AddNail(name + "NailB", bandObject->transform(), {end.x, end.y, BoardNailZ});
    }
    band->elasticManager = shape;

    board->prefabElastics.push_back(band);
    bands.push_back(band);
    return band;
}

// Centres the nails on x = 0: 4 nails at spacing 1 stand at -1.5, -0.5, 0.5 and 1.5. A second call
// adds to the rack, with names starting from 0 again.
void BoardBuilder::AddRack(int nails, float spacing) {
    GameObject* holder = GameObject::Create("Nails", rackObject_->transform());
    for (int i = 0; i < nails; ++i) {
        float x = (static_cast<float>(i) - static_cast<float>(nails) * 0.5f + 0.5f) * spacing;
        rack->nailsSpawned.push_back(
            AddNail("HolderNail" + std::to_string(i), holder->transform(), {x, RackY, 0}));
    }
}

// Works once. The rack receives its settings before the level goes active, and changes to
// spawnSpacing after that no longer reach it.
void BoardBuilder::Build() {
    if (built_) return;
    built_ = true;
    rack->spacingBetweenNailsFactor = spawnSpacing;
    rack->fullTrigger = FullTrigger;
    timing.ApplyTo(*rack);
    root->SetActive(true);
}

void BoardBuilder::Play() {
    state->ChangeGameState(GameState::Play);
}

Vector2 BoardBuilder::ScreenPoint(Vector3 world) const {
    Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Aims at the centre of the first box, not the middle of the band. A null band or one without a
// first collider gives a default point.
Vector2 BoardBuilder::ScreenPointOf(const Elastic* band) const {
    if (!band || band->colliders.empty() || !band->colliders.front()) return {};
    return ScreenPoint(band->colliders.front()->transform()->position());
}

// With duplicate names the band added first is found.
BasicElastic* BoardBuilder::Band(const std::string& name) const {
    for (BasicElastic* band : bands)
        if (band->gameObject()->name == name) return band;
    return nullptr;
}
