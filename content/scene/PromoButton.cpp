/*
 * Registers a recipe from which the world can build the promotion canvas on demand; each build
 * makes a canvas with a picture button, starts it transparent and unpressable, and wires it to a
 * new manager on the same root.
 */
#include "content/scene/PromoButton.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "platform/ParloqManager.h"

namespace rt {

void RegisterPromoButton(World& world) {
    world.RegisterTemplate(ParloqManager::kTemplate, [](World& w, Transform* parent) -> GameObject& {
        GameObject& root = w.CreateObject("ParloqCanvas", parent);
        auto& canvas = root.AddComponent<Canvas>();
        canvas.overlay = true;
        canvas.sortingOrder = 32767;
        canvas.matchWidthOrHeight = 0;  // scaled by the width, like a default canvas scaler

        GameObject& face = w.CreateObject("ParloqButton", &root.transform);
        face.AddComponent<RectTransform>();
        auto& image = face.AddComponent<RawImage>();
        image.color = {1, 1, 1, 0};  // invisible until an advertisement fades in
        image.raycastTarget = false;
        auto& button = face.AddComponent<Button>();
        button.SetEnabled(false);

        auto& manager = root.AddComponent<ParloqManager>();
        manager.canvas = canvas;
        manager.buttonImage = image;
        manager.button = button;
        // The capture refers to the component itself, not to a local copy, so it stays valid after
        // this function returns, for as long as the manager exists.
        button.onClick.AddListener([&manager] { manager.OnButtonClicked(); });
        return root;
    });
}

}  // namespace rt
