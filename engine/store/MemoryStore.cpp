/*
 * Keeps typed values in one ordered map. The typed getters share Get, which falls back to the
 * default when the key is absent or holds another type; the setters share Put, which replaces the
 * value together with its type.
 */
#include "engine/store/MemoryStore.h"

#include <bit>
#include <sstream>

#include "engine/util/Log.h"

namespace rt {

namespace {

std::string Describe(const MemoryStore::Value& value) {
    std::ostringstream out;
    if (auto* i = std::get_if<int32_t>(&value)) out << "the int " << *i;
    if (auto* f = std::get_if<float>(&value)) out << "the float " << *f;
    if (auto* s = std::get_if<std::string>(&value)) out << "the text \"" << *s << '"';
    if (auto* u = std::get_if<MemoryStore::Unreadable>(&value)) out << u->description;
    return out.str();
}

}  // namespace

template <class T>
T MemoryStore::Get(std::string_view key, T defaultValue, const char* typeName) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Nothing is converted: an int 3 asked for as a float gives the default.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    // insert reports true only for a key not yet in the set, so repeated reads log once.
    if (reportedKeys_.insert(std::string(key)).second)
        LogWarning("store: \"", key, "\" holds ", Describe(it->second), ", not ", typeName,
                   "; reading the default until the game stores it again");
    return defaultValue;
}

int32_t MemoryStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return Get(key, defaultValue, "an int");
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue, "a float");
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue), "a text");
}

void MemoryStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryStore::Put(std::string_view key, Value value) {
    // Looking up by string_view first means a key string is built only for a new entry.
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

// The pointer leads into the map: a later Put on the key changes the value behind it, and deleting
// the key leaves it dangling.
const MemoryStore::Value* MemoryStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool MemoryStore::Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Compares bits because 0.0 == -0.0 holds although they are stored differently, 0x00000000 and
    // 0x80000000. The index test above ensures that b holds a float here.
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

std::vector<StoreEntry> MemoryStore::Entries() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    // The map's order gives the entries sorted by key.
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int32_t>(&value)) entries.push_back({key, *i});
        if (auto* f = std::get_if<float>(&value)) entries.push_back({key, *f});
        if (auto* t = std::get_if<std::string>(&value)) entries.push_back({key, *t});
    }
    return entries;
}

}  // namespace rt
