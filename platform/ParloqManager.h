#pragma once

namespace rt {

class World;

// The cross-promotion button: started once, shown between runs, hidden during them.
class ParloqManager final {
public:
    static void StartUp(World& world);
    static void Show();
    static void Hide();
    static bool IsShown();
};

}  // namespace rt
