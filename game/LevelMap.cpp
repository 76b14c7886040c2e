/*
 * Sizes the level grid from the catalogue, then colours and numbers the generated cells and writes
 * the progress line. The two halves run in order: Awake counts the levels and sets the generator's
 * dimensions, and Start walks the elements made from them, so the count in levels_ must already be
 * there. The catalogue comes through the game manager; without it the count is zero and Start does
 * nothing. Leaving is a one-way routine that plays the generator's end animation before the game
 * scene loads.
 */
#include "game/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "game/LevelMapCell.h"
#include "levels/GameManager.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

REGISTER_COMPONENT(LevelMap);
REGISTER_METHOD(LevelMap, Back);
REGISTER_COMPONENT(LevelMapLink);
REGISTER_METHOD(LevelMapLink, Open);

namespace {
LevelsDataController* Catalogue() {
    return GameManager::Instance ? GameManager::Instance->LevelController(false) : nullptr;
}
}  // namespace

void LevelMap::Awake() {
    LevelsDataController* catalogue = Catalogue();
    levels_ = catalogue ? static_cast<int32_t>(catalogue->gameLevels.size()) : 0;
    if (!generator || columns <= 0) return;
    // Levels run up the columns (level = row + height x column), so the height is the column length.
    generator->height = std::min(columns, levels_);
    // Rounds up so a partly filled last column still gets its place: 23 levels at a height of 10
    // give (23 + 9) / 10 = 3. A height of zero, from an empty catalogue, skips the division.
    generator->width = generator->height > 0 ? (levels_ + generator->height - 1) / generator->height : 0;
}

void LevelMap::Start() {
    LevelsDataController* catalogue = Catalogue();
    if (!generator || !catalogue) return;
    // The generator frames its height; on a narrow screen the camera then eases out until every column fits.
    if (Camera* main = Camera::main(); main && main->aspect() > 0) {
        const float fits = (static_cast<float>(generator->Width()) * 0.5f + 0.6f) / main->aspect();
        // With 10 columns, an aspect of 0.5 and a cameraOffset of 0, fits is (5 + 0.6) / 0.5 =
        // 11.2 and the target is 12, so the camera eases out; at an aspect of 1 it is 6 and
        // nothing moves.
        const int finalWidth = static_cast<int>(std::ceil(fits - generator->cameraOffset));
        if (finalWidth > generator->Width())
            generator->StartCoroutine(generator->ZoomCameraOut(finalWidth, 0.6f));
    }
    const int32_t current = catalogue->LevelIndex();
    const int32_t highest = catalogue->HighestLevelIndex();
    int won = 0;
    for (const Ref<GridElement>& element : generator->GridElements()) {
        auto* cell = dynamic_cast<LevelMapCell*>(element.TryGet());
        if (!cell) continue;
        const int32_t level =
            static_cast<int32_t>(element->id.x) * generator->Height() + static_cast<int32_t>(element->id.y);
        // The grid is a full rectangle, so its last column can run past the catalogue: with 23
        // levels at height 10, the cells for 23 to 29 are hidden.
        if (level >= levels_) {
            cell->gameObject()->SetActive(false);
            continue;
        }
        using Standing = LevelMapCell::Standing;
        // The current level is tested first, so it stays Current even when highest lies beyond it,
        // and it is then left out of the won count.
        const Standing where = level == current   ? Standing::Current
                               : level <= highest ? Standing::Won
                                                  : Standing::Ahead;
        won += where == Standing::Won ? 1 : 0;
        cell->Show(where, std::to_string(level + 1));
    }
    if (progressText)
        progressText->text = "Level " + std::to_string(catalogue->ShownLevelIndex()) + " - " +
                             std::to_string(won) + " of " + std::to_string(levels_) + " won";
}

void LevelMap::Back() {
    // The flag is not cleared again, so repeated clicks cannot start a second exit routine and a
    // second scene load.
    if (leaving_) return;
    leaving_ = true;
    StartCoroutine(LeaveAfterTheCells());
}

Routine LevelMap::LeaveAfterTheCells() {
    if (generator) co_await generator->StartCoroutine(generator->EndAnimation());
    co_await WaitForSeconds{0.25f};
    SceneManager::LoadScene("Game");
}

void LevelMap::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("columns", columns);
    v("generator", generator);
    v("progressText", progressText);
}

void LevelMapLink::Open() {
    SceneManager::LoadScene("LevelMap");
}
