/*
 * Builds the grid of cells, then plays their entrance and exit spread over time. Start fills
 * gridElements first, because the entrance coroutine receives its own copy of the list at the
 * moment it is started. Both animation coroutines walk such copies, so a cell replaced or
 * reordered during a pause changes gridElements without disturbing the running loop. The sizes are
 * read live, so a changed width affects later positions, cell numbers and sorting.
 */
#include "dressing/GridGenerator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

REGISTER_COMPONENT(GridGenerator);

void GridGenerator::Start() {
    GenerateGrid();
    StartCoroutine(StartWithAnimation(gridElements));
    if (Camera* main = Camera::main()) main->orthographicSize = cameraOffset + static_cast<float>(width);
}

void GridGenerator::GenerateGrid() {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) AddGridElement(x, y, gridElement.TryGet());
}

GridElement* GridGenerator::AddGridElement(int x, int y, GridElement* elementToInstantiate) {
    // Without a template nothing is added, so GenerateGrid leaves the list as it was.
    if (!elementToInstantiate) return nullptr;
    GridElement* cell =
        Instantiate(elementToInstantiate, Vector3::zero(), Quaternion::identity(), transform());
    cell->transform()->SetPosition(PositionAtCoordinates(x, y, 0));
    cell->transform()->SetLocalEulerAngles({0, -90, 90});
    cell->SetId({static_cast<float>(x), static_cast<float>(y)});
    gridElements.push_back(cell);
    return cell;
}

Vector3 GridGenerator::PositionAtCoordinates(int x, int y, int z) const {
    // The half-unit shift centres the cells rather than their edges: width 4 puts the columns at
    // -1.5, -0.5, 0.5 and 1.5, width 3 at -1, 0 and 1.
    return {static_cast<float>(x) - static_cast<float>(width) * 0.5f + 0.5f,
            static_cast<float>(y) - static_cast<float>(height) * 0.5f + 0.5f, static_cast<float>(z)};
}

void GridGenerator::OrderList() {
    std::vector<Ref<GridElement>> ordered = gridElements;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Ref<GridElement>& a, const Ref<GridElement>& b) {
                         return a->GetUniqueId() < b->GetUniqueId();
                     });
    gridElements = std::move(ordered);
}

void GridGenerator::ReplaceGridElement(GridElement* old, GridElement* newElement) {
    auto at = std::find_if(gridElements.begin(), gridElements.end(),
                           [old](const Ref<GridElement>& cell) { return cell.Raw() == old; });
    if (at != gridElements.end()) *at = newElement;
}

void GridGenerator::InitialAnimation() {
    StartCoroutine(StartWithAnimation(gridElements));
}

Routine GridGenerator::StartWithAnimation(std::vector<Ref<GridElement>> cells) {
    // A delay of 2 seconds over 8 cells pauses 0.25 after each; the empty case avoids dividing by
    // zero.
    const float pause = cells.empty() ? 0.0f : totalStartDelay / static_cast<float>(cells.size());
    for (const Ref<GridElement>& cell : cells) {
        // A cell may be gone by the time its turn comes; its pause is still spent, so the others
        // keep their rhythm.
        if (cell) cell->StartAnimation();
        co_await WaitForSeconds{pause};
    }
}

Routine GridGenerator::EndAnimation() {
    const std::vector<Ref<GridElement>> cells = gridElements;
    const float pause = cells.empty() ? 0.0f : totalStartDelay / static_cast<float>(cells.size());
    for (const Ref<GridElement>& cell : cells) {
        if (cell) cell->CompleteAnimation();
        co_await WaitForSeconds{pause};
    }
}

Routine GridGenerator::ZoomCameraOut(int finalWidth, float duration) {
    float t = 0;
    while (t < duration) {
        const float target = cameraOffset + static_cast<float>(finalWidth);
        if (Camera* main = Camera::main()) {
            const float s = main->orthographicSize;
            // The blend starts from the size already reached, not from the initial one, so the
            // steps compound: at size 5, target 10 and halfway through the duration, this step
            // alone moves to 7.5. The first step has t = 0 and changes nothing.
            main->orthographicSize = s + std::clamp(t / duration, 0.0f, 1.0f) * (target - s);
        }
        co_await WaitForFixedUpdate{};
        t += Time::fixedDeltaTime;
    }
}

void GridGenerator::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("gridElement", gridElement);
    v("height", height);
    v("width", width);
    v("cameraOffset", cameraOffset);
    v("totalStartDelay", totalStartDelay);
    v("gridElements", gridElements);
    // Zero passes and gives an empty grid.
    if (v.IsReading()) {
        if (width < 0) v.Error(v.path() + "/width", "must not be negative, got " + std::to_string(width));
        if (height < 0) v.Error(v.path() + "/height", "must not be negative, got " + std::to_string(height));
    }
}
