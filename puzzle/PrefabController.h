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
    // The same after a move of that band (taken or put back): only the bands whose cover may have changed
    // are judged, and only those whose flag differs from their look get a new one. With information lines
    // kept every band is judged, so that each writes its lines.
    void CheckChangedElastics(Elastic* moved);
    // The bands that can be tapped now: present, on the board and not covered.
    std::vector<Elastic*> GetPlayableElastics();
    // Which bands lie over which, from the first frame on (null before).
    CoverGraph* Cover() const { return coverGraph_.get(); }

    void Fields(FieldVisitor& v) override;

  private:
    // Judges the entry's band and gives it the look of its flag; with onlyChanged, only when its look
    // says otherwise.
    void Judge(size_t entry, bool onlyChanged);

    // Answers the bands' cover tests from their first frame on.
    std::unique_ptr<CoverGraph> coverGraph_;
    // The flag each entry's band was last shown with: -1 never, 0 covered, 1 playable.
    std::vector<signed char> shown_;
    // The entry of each of the graph's bands.
    std::vector<size_t> entryOfBand_;
};
