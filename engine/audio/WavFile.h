#pragma once

#include <filesystem>

namespace rt {

class AudioClip;

// Writes a clip as a 16-bit PCM WAV file, for listening to and measuring sounds.
// False, with one log line, when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace rt
