#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gfx/DrawList.h"
#include "engine/ui/UiMesh.h"

namespace rt {

// Copies a canvas's elements' triangles into the screen draw list: each moved by its element's
// translation and flipped to the draw list's y-down pixels. Runs sharing a texture stay in one
// item, so a canvas costs few draw calls.
class UiBatch {
public:
    UiBatch(DrawList& out, int sortingOrder, float screenHeight)
        : out_(out), order_(sortingOrder), screenHeight_(screenHeight), firstItem_(out.items.size()) {}

    void Append(const UiTriangles& triangles, Vec2 translation);
    // Triangles left out (wholly off the screen). The list keeps room for them all the same,
    // so an element coming onto the screen in a steady frame grows nothing.
    void Skip(const UiTriangles& triangles);
    void KeepRoomForSkipped();

private:
    // The first vertex of a new run on `texture`, relative to its draw item.
    uint32_t BeginRun(TextureId texture);
    // Counts the items the canvas would make if it drew every element.
    void CountItems(const UiTriangles& triangles);

    DrawList& out_;
    int order_;
    float screenHeight_;
    bool begun_ = false;
    TextureId texture_ = 0;
    size_t firstItem_;
    bool allBegun_ = false;
    TextureId allTexture_ = 0;
    size_t itemsIfAllDrawn_ = 0, skippedVertices_ = 0, skippedIndices_ = 0;
};

}  // namespace rt
