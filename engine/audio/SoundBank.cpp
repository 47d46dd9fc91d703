/*
 * Owns the clips in a name-ordered map, each in its own allocation, and hands out plain pointers
 * to them.
 */
#include "engine/audio/SoundBank.h"

#include "engine/util/Log.h"

namespace rt {

void SoundBank::Add(AudioClip clip) {
    // Copied before the clip is moved from.
    std::string name = clip.Name();
    // Replacing a name destroys its old clip, so no pointer to that one may remain in use.
    clips_.insert_or_assign(std::move(name), std::make_unique<AudioClip>(std::move(clip)));
}

const AudioClip* SoundBank::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        LogWarning("audio: no sound named '", name, "'");
        return nullptr;
    }
    return it->second.get();
}

std::vector<const AudioClip*> SoundBank::All() const {
    std::vector<const AudioClip*> all;
    all.reserve(clips_.size());
    for (auto& [name, clip] : clips_) all.push_back(clip.get());
    return all;
}

}  // namespace rt
