/*
 * Feeds arbitrary bytes to the catalogue parser and traps when its answer is neither an error text
 * nor a catalogue with hats and a weapon in the first category.
 */
#include <cstdint>
#include <string_view>

#include "economy/ItemCatalog.h"
#include "engine/util/Log.h"

// Any catalogue text: a checked catalogue or an error message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::SetMinLogLevel(rt::LogLevel::Error);
    rt::ParsedCatalog parsed = rt::ParseItemCatalog(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.catalog && parsed.error.empty()) __builtin_trap();
    if (parsed.catalog && (parsed.catalog->hats.empty() || parsed.catalog->weaponCategories.front().weapons.empty()))
        __builtin_trap();
    return 0;
}
