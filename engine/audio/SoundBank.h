#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rt {

// Clips by name. Clips stay at one address for the bank's life, so sources may hold them.
class SoundBank final {
public:
    // Replaces a clip of the same name.
    void Add(AudioClip clip);
    // Null, with one log line, when no clip has that name.
    const AudioClip* Get(std::string_view name) const;
    bool Has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    size_t Size() const { return clips_.size(); }
    // In name order.
    std::vector<const AudioClip*> All() const;

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace rt
