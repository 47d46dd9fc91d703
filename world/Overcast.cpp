#include "world/Overcast.h"

namespace rt {

std::shared_ptr<const Sprite> Overcast::Cover(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return sprite;
    Copy& copy = copies_.emplace_back(Copy{sprite, std::make_shared<Sprite>(*sprite)});
    Mix(copy);
    return copy.mixed;
}

void Overcast::Set(Color fog, float amount) {
    if (amount == amount_ && (amount == 0 || (fog.r == fog_.r && fog.g == fog_.g && fog.b == fog_.b))) return;
    fog_ = fog;
    amount_ = amount;
    for (Copy& copy : copies_) Mix(copy);
}

void Overcast::Mix(Copy& copy) const {
    const std::vector<SpriteVertex>& from = copy.original->vertices;
    std::vector<SpriteVertex>& to = copy.mixed->vertices;
    for (size_t i = 0; i < from.size(); ++i) {
        // What the fog at `amount` over this colour blends to; the colour keeps its own alpha.
        to[i].color = Color::Lerp(from[i].color, fog_, amount_);
        to[i].color.a = from[i].color.a;
    }
}

}  // namespace rt
