// Builds a small playable level in code: the gameplay managers, a board of bands with touch segments, a
// holder rack with its nails, the effect and copy templates and a camera looking down at the board. Tests
// and tools use it to set up a position in a few lines:
//
//   BoardBuilder level;
//   ElasticData* red = level.Colour("Red");
//   level.AddBand("Top", red, BoardBuilder::Line({-2, 0}, {2, 0}, 1.0f));
//   level.AddBand("Under", red, BoardBuilder::Line({0, -2}, {0, 2}, 0.0f));
//   level.AddRack(5);
//   level.Build();       // wakes everything; the first frame then judges every band
//
// Everything is made inside one inactive root until Build, so every component sees its wiring when it
// wakes. Colour assets, materials, templates and the level itself belong to the builder and go with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "puzzle/BasicElastic.h"
#include "puzzle/ElasticData.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/PlayerTouchController.h"
#include "puzzle/PrefabController.h"
#include "puzzle/RackTiming.h"

class AnimatorController;

class BoardBuilder {
  public:
    // The layer every band segment is on.
    static constexpr int ElasticLayer = 8;
    static constexpr int ElasticLayerMask = 1 << ElasticLayer;
    // Trigger names the built animators know.
    static constexpr const char* WrongTrigger = "Wrong";
    static constexpr const char* MatchTrigger = "Match";
    static constexpr const char* FullTrigger = "Full";

    // One touch segment of a band, in world space.
    struct Segment {
        Vector3 position;
        Vector3 size = {1.0f, 0.3f, 0.2f};
        // Turn about world z, in degrees.
        float angle = 0.0f;
    };

    // The rack's pauses, in seconds of game time.
    using Timing = RackTiming;

    // Segments of unit length (or less, at the end) from one board point to another, at height z.
    static std::vector<Segment> Line(Vector2 from, Vector2 to, float z);

    BoardBuilder();
    ~BoardBuilder();
    BoardBuilder(const BoardBuilder&) = delete;
    BoardBuilder& operator=(const BoardBuilder&) = delete;

    // The colour of that name, made on first use with a playable and a darkened material.
    ElasticData* Colour(const std::string& name, Color color = Color::white());
    // A band of that colour over the segments, held by a board nail at each end; added to the board's list.
    BasicElastic* AddBand(const std::string& name, ElasticData* colour, const std::vector<Segment>& segments);
    // The holder rack's nails, left to right, spacing apart (slot 0 is the last listed, the rightmost).
    void AddRack(int nails, float spacing = 1.0f);
    // Extra-nail spacing of the rack (used by SpawnNewNails).
    void SetSpawnSpacing(float spacing) { spawnSpacing = spacing; }

    // Wakes the level; call once, after adding the bands and the rack.
    void Build();
    // Sets the game state to Play, so taps count.
    void Play();

    // Screen pixels of a world point, as the built camera shows it.
    Vector2 ScreenPoint(Vector3 world) const;
    // Screen pixels over a band's first segment.
    Vector2 ScreenPointOf(const Elastic* band) const;
    // The band of that name, or null.
    BasicElastic* Band(const std::string& name) const;

    Timing timing;
    // Shown by hidden bands while covered.
    Material* hiddenMaterial = nullptr;

    GameObject* root = nullptr;
    GameEventsProvider* events = nullptr;
    GameStateProvider* state = nullptr;
    ElasticsController* rack = nullptr;
    PlayerTouchController* touch = nullptr;
    PrefabController* board = nullptr;
    Camera* camera = nullptr;
    std::vector<BasicElastic*> bands;

    // Templates, outside every live scene.
    HangingElastic* hangingTemplate = nullptr;
    Feedback* feedbackTemplate = nullptr;
    GameObject* yesFeedbackTemplate = nullptr;
    Nail* nailTemplate = nullptr;

  private:
    Material* MakeMaterial(const std::string& name, Color color);
    Animator* AddAnimator(GameObject* owner);
    Nail* AddNail(const std::string& name, Transform* parent, Vector3 position);
    void BuildTemplates();

    // The root as a reference that knows when an engine reset destroyed it.
    Ref<GameObject> rootRef_;
    std::unique_ptr<Scene> templates_;
    std::vector<std::unique_ptr<Object>> assets_;
    AnimatorController* animatorController_ = nullptr;
    GameObject* boardObject_ = nullptr;
    GameObject* rackObject_ = nullptr;
    float spawnSpacing = 1.0f;
    bool built_ = false;
};
