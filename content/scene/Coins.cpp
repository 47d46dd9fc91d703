#include <algorithm>
#include <cmath>

#include "combat/CharacterManager.h"
#include "content/art/CoinArt.h"
#include "content/art/SceneArt.h"
#include "content/scene/SceneParts.h"
#include "content/scene/UiBuild.h"
#include "economy/MonetizationManager.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace rt {

namespace {

constexpr int kCoinOrder = 15;  // in front of the fighters, behind the blood

// Turns the coin about its upright axis and lets it float; the manager owns the outer scale.
class CoinSpin final : public Component {
public:
    float turnsPerSecond = 0.8f;
    float bobHeight = 0.9f;  // in the coin's own units (the outer object is scaled)

    void Update() override {
        double t = world().clock.time;
        Transform& face = transform();
        float c = static_cast<float>(std::cos(t * turnsPerSecond * 6.2831853));
        // Never quite edge-on, so the coin reads as a coin at every angle.
        face.localScale = {std::max(std::fabs(c), 0.12f), 1, 1};
        face.localPosition = {0, bobHeight * static_cast<float>(std::sin(t * 3.1)), 0};
    }
};

// Each activation replays the burst where the object now is.
class ReplayOnEnable final : public Component {
public:
    void OnEnable() override {
        if (auto* ps = gameObject().GetComponent<ParticleSystem>()) {
            ps->Clear();
            ps->Play();
        }
    }
};

GameObject& BuildRoofCoin(SceneParts& p) {
    World& world = p.world;
    GameObject& coin = world.CreateObject("Coin", &p.mover->transform);
    coin.transform.localPosition = {0, CharacterManager::fighterHeight + 0.95f, CharacterManager::fighterDepth - 0.02f};
    coin.transform.localScale = {0, 0, 0};
    GameObject& face = world.CreateObject("CoinFace", &coin.transform);
    auto& sprite = face.AddComponent<SpriteRenderer>();
    sprite.sprite = art::Coin();
    sprite.sortingOrder = kCoinOrder;
    face.AddComponent<CoinSpin>();
    coin.SetActive(false);
    return coin;
}

GameObject& BuildPickUpEffect(SceneParts& p) {
    GameObject& effect = p.world.CreateObject("CoinEffect", &p.mover->transform);
    auto& ps = effect.AddComponent<ParticleSystem>(ParticleSystem::kDefaultCap, ParticleSystem::OnAwake::Wait);
    ps.looping = false;
    ps.duration = 0.6f;
    ps.emissionRate = 0;
    ps.bursts = {{0, 16}};
    ps.spreadDegrees = 180;
    ps.startSpeed = {1.5f, 3.5f};
    ps.startSize = {0.05f, 0.12f};
    ps.startLifetime = {0.3f, 0.6f};
    ps.startColor = Color{1, 0.85f, 0.3f, 1};
    ps.gravity = 4;
    ps.colorOverLifetime = true;
    ps.shape = ParticleSystem::Shape::Streak;
    ps.sortingOrder = kCoinOrder + 1;
    effect.AddComponent<ReplayOnEnable>();
    effect.SetActive(false);
    return effect;
}

Text& BuildComboText(SceneParts& p) {
    World& world = p.world;
    GameObject& canvas = world.CreateObject("CoinHud", p.root);
    canvas.AddComponent<Canvas>().sortingOrder = 1;
    // Under the coin balance, where the eye goes when a coin is taken.
    GameObject& combo = UiElement(world, canvas.transform, "Combo", {1, 1}, {1, 1}, {-48, -120}, {600, 80});
    Text& text = UiLabel(combo, "金币 x 2", 56, TextAlign::Right, Color{1, 0.82f, 0.25f, 1});
    combo.SetActive(false);
    return text;
}

}  // namespace

void BuildCoins(SceneParts& p) {
    MonetizationManager& money = *p.money;
    money.coinObject = &BuildRoofCoin(p);
    money.coinEffect = &BuildPickUpEffect(p);
    money.comboText = &BuildComboText(p);
}

}  // namespace rt
