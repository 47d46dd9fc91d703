#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/util/Color.h"

namespace rt {

// Values keyed along [0, 1] (or any range), blended linearly between neighbouring keys and
// held flat beyond the first and last. Keys must be given in ascending order.
template <class T>
class Keyed {
public:
    Keyed() = default;
    Keyed(std::initializer_list<std::pair<float, T>> keys) : keys_(keys) {}

    T Evaluate(float t) const {
        if (keys_.empty()) return T{};
        if (t <= keys_.front().first) return keys_.front().second;
        if (t >= keys_.back().first) return keys_.back().second;
        auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](float v, const std::pair<float, T>& k) { return v < k.first; });
        auto prev = next - 1;
        float span = next->first - prev->first;
        float f = span > 0 ? (t - prev->first) / span : 0;
        return prev->second + (next->second - prev->second) * f;
    }
    const std::vector<std::pair<float, T>>& Keys() const { return keys_; }

private:
    std::vector<std::pair<float, T>> keys_;
};

using Gradient = Keyed<Color>;
using FloatCurve = Keyed<float>;

}  // namespace rt
