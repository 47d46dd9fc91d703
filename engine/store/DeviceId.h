#pragma once

#include <filesystem>
#include <string>

namespace rt {

// This install's unique id: 32 lowercase hex digits, made at random on first use and kept in
// the file "device_id" in dataDir. A missing or garbled file gets a new id (logged).
std::string DeviceId(const std::filesystem::path& dataDir);

}  // namespace rt
