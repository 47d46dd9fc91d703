/*
 * Keeps the main colour in its own field, so color() needs no lookup, and the other named colours
 * in a list searched from the front.
 */
#include "engine/gfx/Material.h"

namespace rt {

void Material::SetColor(std::string_view name, Color c) {
    if (name == kMainColor) {
        main_ = c;
        return;
    }
    for (auto& [n, value] : others_)
        if (n == name) {
            value = c;
            return;
        }
    // Reached only when no entry matched, so each name appears once.
    others_.emplace_back(std::string(name), c);
}

Color Material::GetColor(std::string_view name) const {
    if (name == kMainColor) return main_;
    for (const auto& [n, value] : others_)
        if (n == name) return value;
    return Color::White();
}

bool Material::HasColor(std::string_view name) const {
    if (name == kMainColor) return true;
    for (const auto& entry : others_)
        if (entry.first == name) return true;
    return false;
}

}  // namespace rt
