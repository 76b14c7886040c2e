// Fills a width x height grid with copies of a cell template, centred on the origin in the x-y plane, frames
// it with the orthographic main camera and brings the cells in one after another.
#pragma once

#include <cstdint>
#include <vector>

#include "dressing/GridElement.h"
#include "kit/SceneSingleton.h"
#include "platform/core/Routine.h"

class GridGenerator : public Vek::SceneSingleton<GridGenerator> {
  public:
    // Copied into every cell.
    Ref<GridElement> gridElement;
    // Rows and columns (not negative).
    int32_t height = 0;
    int32_t width = 0;
    // Added to the width to size the camera.
    float cameraOffset = 0.7f;
    // Seconds over which the start and end animations are spread.
    float totalStartDelay = 0.0f;
    // The cells, in creation order.
    std::vector<Ref<GridElement>> gridElements;

    int32_t Height() const { return height; }
    int32_t Width() const { return width; }
    const std::vector<Ref<GridElement>>& GridElements() const { return gridElements; }

    // Builds the grid, starts the entrance and frames it with the main camera.
    void Start() override;

    // One cell per column and row, column by column.
    void GenerateGrid();
    // A copy of the template at the cell's place; returns it.
    GridElement* AddGridElement(int x, int y, GridElement* elementToInstantiate);
    // The world position of a cell's centre (cells one unit apart, the grid centred on the origin).
    Vector3 PositionAtCoordinates(int x, int y, int z) const;
    // Sorts the cells by unique number; equal numbers keep their order.
    void OrderList();
    // Puts newElement where old first is; nothing when old is not in the list.
    void ReplaceGridElement(GridElement* old, GridElement* newElement);
    // Starts the entrance over every cell.
    void InitialAnimation();
    // Calls each cell's StartAnimation, one every totalStartDelay / count seconds.
    Routine StartWithAnimation(std::vector<Ref<GridElement>> cells);
    // The same with CompleteAnimation over every cell.
    Routine EndAnimation();
    // Eases the camera's size towards cameraOffset + finalWidth over duration seconds of fixed steps.
    Routine ZoomCameraOut(int finalWidth, float duration);
    void DecreaseWidth() { --width; }
    void DecreaseHeight() { --height; }

    void Fields(FieldVisitor& v) override;
};
