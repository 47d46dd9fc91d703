#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace rt {

class Text;
class UiImage;

// An on/off setting with a sliding knob, stored under its own key as "True" or "False".
// At start it restores the stored value (startingState when nothing is stored yet).
class MenuToggle final : public Component {
public:
    static constexpr float knobX = 20;
    static constexpr float knobSpeed = 350;  // canvas units per real second
    static constexpr const char* onText = "开启";
    static constexpr const char* offText = "关闭";

    bool isOn = true;
    Text* stateText = nullptr;
    UiImage* ball = nullptr;
    std::string playerPrefString;
    MenuToggle* parentToggle = nullptr;  // a toggle this one mirrors
    bool startingState = true;

    void Start() override;
    void Update() override;
    // The toggle's button action.
    void OnToggle();

    static const char* TextForm(bool value) { return value ? "True" : "False"; }
};

}  // namespace rt
