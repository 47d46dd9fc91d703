/*
 * Clamps an int read from a store and logs when that changes it; the store keeps its old value.
 */
#include "engine/store/KeyValueStore.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace rt {

int32_t GetIntInRange(const KeyValueStore& store, std::string_view key, int32_t defaultValue, int32_t low,
                      int32_t high) {
    const int32_t stored = store.GetInt(key, defaultValue);
    // Needs low <= high; the default is clamped too.
    const int32_t value = std::clamp(stored, low, high);
    if (value != stored)
        LogWarning("store: \"", key, "\" holds ", stored, ", outside ", low, "..", high, "; reading ", value);
    return value;
}

}  // namespace rt
