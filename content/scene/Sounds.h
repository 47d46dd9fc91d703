#pragma once

namespace rt {

class AudioManager;

// Gives the sound vocabulary its clips, synthesized once for the whole program.
void AssignSounds(AudioManager& audio);

}  // namespace rt
