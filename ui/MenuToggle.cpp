/*
 * Keeps an on/off flag in step with the store, an optional parent toggle and the knob and label.
 * Start needs playerPrefString set beforehand; OnToggle saves at once, while Update only draws.
 */
#include "ui/MenuToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"

namespace rt {

void MenuToggle::Start() {
    KeyValueStore& store = world().Store();
    if (!store.HasKey(playerPrefString)) {
        isOn = startingState;
        store.SetString(playerPrefString, TextForm(isOn));
        return;
    }
    const std::string stored = store.GetString(playerPrefString);
    if (stored == TextForm(true) || stored == TextForm(false)) {
        isOn = stored == TextForm(true);
        return;
    }
    // Unreadable text is replaced by the default in the store too, so the next start finds a valid
    // value.
    LogWarning("settings: ", playerPrefString, " holds \"", stored, "\", using the default");
    isOn = startingState;
    store.SetString(playerPrefString, TextForm(isOn));
}

void MenuToggle::OnToggle() {
    isOn = !isOn;
    // The parent must change as well, or the next Update would copy its old value back.
    if (parentToggle) parentToggle->isOn = isOn;
    world().Store().SetString(playerPrefString, TextForm(isOn));
}

void MenuToggle::Update() {
    if (parentToggle) isOn = parentToggle->isOn;
    if (ball) {
        Vec3& p = ball->transform().localPosition;
        const Vec3 target{isOn ? knobX : -knobX, 0, 0};
        const Vec3 to = target - p;
        const float distance = to.Length();
        const float step = knobSpeed * world().clock.unscaledDeltaTime;
        // Landing on the target within one step also covers a distance of 0, which would otherwise
        // be divided by.
        p = distance <= step ? target : p + to * (step / distance);
    }
    if (stateText) {
        const char* shown = isOn ? onText : offText;
        if (stateText->text != shown) stateText->text = shown;
    }
}

}  // namespace rt
