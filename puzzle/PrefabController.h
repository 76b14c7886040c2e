// The board controller: the list of the board's bands, kept in step with the board after every move.
#pragma once

#include <memory>
#include <vector>

#include "kit/SceneSingleton.h"
#include "puzzle/CoverGraph.h"
#include "puzzle/Elastic.h"

class PrefabController : public Vek::SceneSingleton<PrefabController> {
  public:
    // The most bands a board may have (the largest shipped board has 60).
    static constexpr int MaxBands = 300;
    // Every band of the board, in authored order; stays whole for the level, bands off the board included.
    std::vector<Ref<Elastic>> prefabElastics;

    // Claims the board role, then drops empty entries of the authored list.
    void Awake() override;
    // Works out which bands lie over which, listens to selections and undos, then judges every band.
    void Start() override;

    // Shows every band on the board playable or covered, as it now is; bands off the board keep their look.
    void CheckPlayableElastics();
    // The bands that can be tapped now: present, on the board and not covered.
    std::vector<Elastic*> GetPlayableElastics();
    // Which bands lie over which, from the first frame on (null before).
    CoverGraph* Cover() const { return coverGraph_.get(); }

    void Fields(FieldVisitor& v) override;

  private:
    // Answers the bands' cover tests from their first frame on.
    std::unique_ptr<CoverGraph> coverGraph_;
};
