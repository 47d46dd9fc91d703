#include "world/TerrainGenerator.h"

#include "engine/util/Random.h"

namespace rt {

Vec3 TerrainGenerator::NextValue() {
    Vec3 value = current_;
    Advance();
    return value;
}

void TerrainGenerator::Advance() {
    if (!started_) {
        // The run-in: from the origin back one screen width, then the hills start at 0.
        started_ = true;
        sign_ = -1;
        current_ = {-screenWidth_, y, zPositionOfTerrain};
        return;
    }
    if (sign_ == 1) {
        dx = random_->Range(minDeltaX, minDeltaX + rangeDeltaX);
        dy = random_->Range(0.f, dx * 0.125f);
    }
    x += dx * 3;
    y += dy * 10 * static_cast<float>(sign_);
    sign_ = -sign_;
    current_ = {x, y, zPositionOfTerrain};
}

Vec3 TerrainGenerator::operator[](int index) {
    // Callers ask for at most one point past the last, and the buffer is compacted per chunk.
    if (index > _lastGeneratedPointIndex && _lastGeneratedPointIndex + kBatch < kBufferSize)
        for (int i = 0; i < kBatch; ++i)
            _terrainKeyPoints[static_cast<size_t>(++_lastGeneratedPointIndex)] = NextValue();
    if (index < 0 || index > _lastGeneratedPointIndex) return current_;
    return _terrainKeyPoints[static_cast<size_t>(index)];
}

void TerrainGenerator::ResetToLastUsedIndex(int lastUsedIndex) {
    if (lastUsedIndex <= 0 || _lastGeneratedPointIndex <= 0 || lastUsedIndex > _lastGeneratedPointIndex)
        return;
    int n = _lastGeneratedPointIndex - lastUsedIndex;
    for (int i = 0; i <= n; ++i)
        _terrainKeyPoints[static_cast<size_t>(i)] = _terrainKeyPoints[static_cast<size_t>(lastUsedIndex + i)];
    _lastGeneratedPointIndex = n;
}

}  // namespace rt
