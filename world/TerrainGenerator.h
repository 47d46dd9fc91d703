#pragma once

#include <array>

#include "engine/util/Vec.h"

namespace rt {

class Random;

// The endless hill line: key points that alternate between y = 0 and a hill top, made six at a
// time into a fixed buffer that each chunk compacts, so memory stays constant.
class TerrainGenerator final {
public:
    static constexpr int kBufferSize = 1000;
    static constexpr int kBatch = 6;

    // `screenWidth` is the length of the flat run-in left of the origin.
    TerrainGenerator(Random& random, float screenWidth) : random_(&random), screenWidth_(screenWidth) {}

    float y = 0;
    float x = 0;
    float dx = 0;
    float dy = 0;
    float minDeltaX = 200;
    float rangeDeltaX = 300;
    float zPositionOfTerrain = 0;

    // The key point at buffer position `index`, generating a batch when it is one past the end.
    Vec3 operator[](int index);
    // The sequence's current value; the sequence then advances once.
    Vec3 NextValue();
    // Moves the point at `lastUsedIndex` and every later one to the front of the buffer.
    void ResetToLastUsedIndex(int lastUsedIndex);
    int LastGeneratedPointIndex() const { return _lastGeneratedPointIndex; }

private:
    void Advance();

    Random* random_;
    float screenWidth_;
    int sign_ = 1;
    bool started_ = false;
    Vec3 current_;
    std::array<Vec3, kBufferSize> _terrainKeyPoints{};
    int _lastGeneratedPointIndex = -1;
};

}  // namespace rt
