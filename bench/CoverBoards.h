// The boards and the reference judging shared by the cover benchmark (bench_Cover) and its browser build
// run under node (bench/web): boards built like the shipped ones at 60, 200 and 1000 bands of 16 boxes,
// a few top bands already taken off.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "puzzle/PrefabController.h"
#include "tools/StackedBoard.h"

inline constexpr int CoverBoardSizes[] = {60, 200, 1000};
inline constexpr int CoverSegmentsPerBand = 16;
// Bands taken off before measuring, so the board is one in play.
inline constexpr int CoverMovesBefore = 10;

// The engine's sweeps, segment by segment until one finds another band, as the bands asked before the
// cover graph.
inline bool CoveredBySweeps(const Elastic& band) {
    for (const Ref<ElasticCollider>& segment : band.colliders) {
        const Transform* t = segment->transform();
        const Elastic* own = ElasticCollider::BandOf(segment.Get());
        for (const RaycastHit& hit :
             Physics::BoxCastAll(t->position(), segment->coll->size * 0.5f, Vector3::forward(), t->rotation(),
                                 std::numeric_limits<float>::infinity(), segment->elasticLayer)) {
            const Elastic* other = ElasticCollider::BandOf(hit.collider);
            if (other && other != own) return true;
        }
    }
    return false;
}

// A board in play in a fresh engine: built, judged on its first frame, then a few top bands taken off.
struct CoverBoard {
    std::unique_ptr<BoardBuilder> level;
    std::vector<Elastic*> bands;

    explicit CoverBoard(int size) {
        Engine::Reset();
        SceneManager::CreateScene("Bench");
        level = StackedBoard::Build(size, CoverSegmentsPerBand, static_cast<uint32_t>(size));
        HeadlessBackend::StepFrames(1);
        level->Play();
        bands.assign(level->bands.begin(), level->bands.end());
        for (int move = 0; move < CoverMovesBefore; ++move) {
            std::vector<Elastic*> playable = level->board->GetPlayableElastics();
            if (playable.empty()) break;
            playable.front()->SelectedState();
        }
    }
    CoverGraph& Graph() const { return *level->board->Cover(); }
    // The boxes of the first band that can be taken now.
    std::vector<BoxCollider*> PlayableBoxes() const {
        std::vector<BoxCollider*> boxes;
        for (const Ref<ElasticCollider>& segment : level->board->GetPlayableElastics().front()->colliders)
            boxes.push_back(segment->coll.Get());
        return boxes;
    }
    // One move's bookkeeping in the graph: the boxes leave (off) or come back, and the next answer
    // settles what the move left pending.
    bool Move(const std::vector<BoxCollider*>& boxes, bool off) const {
        CoverGraph& graph = Graph();
        for (BoxCollider* box : boxes) off ? graph.ColliderRemoved(box) : graph.ColliderAdded(box);
        return graph.BandIsCovered(0);
    }
};
