#pragma once

#include "app/Options.h"

namespace rt {

// A run with no window and no sound: fixed frame time, one JSON line of results on stdout.
int RunHeadless(const Options& options);
// The game in its window, with sound.
int RunWindow(const Options& options);

}  // namespace rt
