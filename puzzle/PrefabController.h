// The board controller: the list of the board's bands, kept in step with the board after every move.
#pragma once

#include <vector>

#include "kit/SceneSingleton.h"
#include "puzzle/Elastic.h"

class PrefabController : public Vek::SceneSingleton<PrefabController> {
  public:
    // Every band of the board, in authored order; stays whole for the level, bands off the board included.
    std::vector<Ref<Elastic>> prefabElastics;

    // Claims the board role, then drops empty entries of the authored list.
    void Awake() override;
    // Listens to selections and undos, then judges every band.
    void Start() override;

    // Shows every band on the board playable or covered, as it now is; bands off the board keep their look.
    void CheckPlayableElastics();
    // The bands that can be tapped now: present, on the board and not covered.
    std::vector<Elastic*> GetPlayableElastics();

    void Fields(FieldVisitor& v) override;
};
