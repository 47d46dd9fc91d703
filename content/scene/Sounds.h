#pragma once

namespace rt {

class AudioManager;

// Gives the sound vocabulary its clips, synthesized once for the whole program on first use;
// an output with a device has them made ahead.
void AssignSounds(AudioManager& audio);

}  // namespace rt
