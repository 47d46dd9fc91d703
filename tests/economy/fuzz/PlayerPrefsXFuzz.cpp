/*
 * Stores arbitrary bytes under one key and reads them back through the typed getters; the results
 * are dropped, so a crash or sanitizer report is what fails a run.
 */
#include <array>
#include <cstdint>
#include <string>

#include "economy/PlayerPrefsX.h"
#include "engine/store/MemoryStore.h"
#include "engine/util/Log.h"

// Any stored text: every array getter gives a result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::SetMinLogLevel(rt::LogLevel::Error);
    rt::MemoryStore store;
    store.SetString("k", std::string(reinterpret_cast<const char*>(data), size));
    // Static, so the default arrays are built once and not again for each input.
    static const std::array<std::string, 5> none{"", "", "", "", ""};
    static const std::array<std::string, 2> some{"|", "ab"};
    rt::PlayerPrefsX::GetIntArray(store, "k", 13);
    rt::PlayerPrefsX::GetFloatArray(store, "k");
    rt::PlayerPrefsX::GetBoolArray(store, "k");
    rt::PlayerPrefsX::GetStringArray(store, "k");
    rt::PlayerPrefsX::GetStringArray(store, "k", none);
    rt::PlayerPrefsX::GetStringArray(store, "k", some);
    rt::PlayerPrefsX::GetVector3(store, "k");
    return 0;
}
