#pragma once

namespace rt {

class World;

// Registers the cross-promotion client's template: its own overlay canvas, drawn above every
// other canvas, with the button that shows the advertised app's picture.
void RegisterPromoButton(World& world);

}  // namespace rt
