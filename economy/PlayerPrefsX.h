#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/util/Vec.h"

namespace rt {

// Arrays in the key-value store, each joined into one text value: numbers and bools with "|",
// texts with a separator character ("\n" unless given). An empty array is never stored.
// A stored piece that is no number (or bool) reads as 0 (false), with one log line naming the key.
class PlayerPrefsX final {
public:
    PlayerPrefsX() = delete;

    static bool SetIntArray(KeyValueStore& store, std::string_view key, std::span<const int32_t> values);
    // As many elements as stored pieces, whatever `count`; `count` zeros when the key is absent.
    static std::vector<int32_t> GetIntArray(const KeyValueStore& store, std::string_view key, int count);
    static std::vector<int32_t> GetIntArray(const KeyValueStore& store, std::string_view key, int32_t defaultValue,
                                            int defaultSize);
    // The stored array only when every piece is a number; nothing when absent or damaged.
    static std::optional<std::vector<int32_t>> TryGetIntArray(const KeyValueStore& store,
                                                              std::string_view key);

    static bool SetFloatArray(KeyValueStore& store, std::string_view key, std::span<const float> values);
    static std::vector<float> GetFloatArray(const KeyValueStore& store, std::string_view key);
    static std::vector<float> GetFloatArray(const KeyValueStore& store, std::string_view key, float defaultValue,
                                            int defaultSize);

    static bool SetBoolArray(KeyValueStore& store, std::string_view key, std::span<const bool> values);
    static std::vector<bool> GetBoolArray(const KeyValueStore& store, std::string_view key);
    static std::vector<bool> GetBoolArray(const KeyValueStore& store, std::string_view key, bool defaultValue,
                                          int defaultSize);

    static bool SetStringArray(KeyValueStore& store, std::string_view key, char separator,
                               std::span<const std::string> values);
    static bool SetStringArray(KeyValueStore& store, std::string_view key, std::span<const std::string> values);
    static std::vector<std::string> GetStringArray(const KeyValueStore& store, std::string_view key);
    // Split at any of the separators; with no non-empty one, at every white-space character.
    // Empty pieces stay; an absent key gives no element.
    static std::vector<std::string> GetStringArray(const KeyValueStore& store, std::string_view key,
                                                   std::span<const std::string> separators);
    static std::vector<std::string> GetStringArray(const KeyValueStore& store, std::string_view key, char separator,
                                                   std::string_view defaultValue, int defaultSize);
    static std::vector<std::string> GetStringArray(const KeyValueStore& store, std::string_view key,
                                                   std::string_view defaultValue, int defaultSize);

    static bool SetVector3(KeyValueStore& store, std::string_view key, Vec3 vector);
    // (0, 0, 0) unless at least three floats are stored.
    static Vec3 GetVector3(const KeyValueStore& store, std::string_view key);
};

}  // namespace rt
