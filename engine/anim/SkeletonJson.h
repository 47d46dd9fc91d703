#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace rt {

// Reads a skeleton with its skins and animations from JSON text (format: see
// content/assets/fighter). On bad data returns null, logs one line and, if given,
// puts the reason (with where in the document it was found) into `error`.
std::unique_ptr<SkeletonData> LoadSkeletonJson(std::string_view text, std::string* error = nullptr);

}  // namespace rt
