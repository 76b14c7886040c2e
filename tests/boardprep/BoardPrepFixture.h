// The puzzle fixture plus a board preparation on the built board and the boards the preparation tests
// use: a roof band lying over a row of bands, with free bands well apart.
#pragma once

#include <string>
#include <vector>

#include "boardprep/EditorPrefabColorAssign.h"
#include "boardprep/PrefabElasticsGroupColorChanger.h"
#include "boardprep/PrefabLevelRotator.h"
#include "kit/ListExtensions.h"
#include "tests/puzzle/PuzzleFixture.h"

class BoardPrepTest : public PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Vek::ListExtensions::SeedShuffle(11);
    }

    // The board's preparation component; made on first use, on the board object.
    EditorPrefabColorAssign& Prep() {
        if (!prep) prep = Level().board->gameObject()->AddComponent<EditorPrefabColorAssign>();
        return *prep;
    }
    // A rotator turning the whole board, wired into the preparation.
    PrefabLevelRotator& Rotator() {
        if (!Prep().levelRotator) {
            PrefabLevelRotator* r = Level().board->gameObject()->AddComponent<PrefabLevelRotator>();
            r->rotatingTransform = Level().board->transform();
            Prep().levelRotator = r;
        }
        return *Prep().levelRotator;
    }

    // "Roof" at z 5 lies over "Under0".."Under{covered-1}" (x = 0, 1, ...); "Free0".. lie apart.
    void CoveredBoard(int covered, int free) {
        ElasticData* red = Level().Colour("Red");
        Level().AddBand("Roof", red, BoardBuilder::Line({-0.5f, 0}, {covered - 0.5f, 0}, 5));
        for (int i = 0; i < covered; ++i) {
            const float x = static_cast<float>(i);
            Level().AddBand("Under" + std::to_string(i), red, BoardBuilder::Line({x, -1}, {x, 1}, 0));
        }
        for (int i = 0; i < free; ++i) {
            const float x = 20.0f + static_cast<float>(i);
            Level().AddBand("Free" + std::to_string(i), red, BoardBuilder::Line({x, -1}, {x, 1}, 0));
        }
    }

    // Hands every built band to the preparation and creates the board (its creation step runs now).
    void Create() {
        Prep().allElastics.assign(Level().bands.begin(), Level().bands.end());
        Level().AddRack(5);
        Level().Build();
    }

    std::vector<std::string> HiddenNames() const {
        std::vector<std::string> names;
        for (BasicElastic* band : level->bands)
            if (band->isHidden) names.push_back(band->gameObject()->name);
        return names;
    }

    EditorPrefabColorAssign* prep = nullptr;
};
