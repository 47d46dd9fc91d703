/*
 * Runs one enemy from activation to recycling. Activate dresses him according to hitSides, which
 * must be filled beforehand, and sets him running. A strike comes in two steps: WaitToGetHit uses
 * up a side and makes him wait, then GotHit kills him if no side is left. If he reaches the
 * fighter instead, Hit stops the run and starts the finishing move, whose rig events lead to
 * LandFatality and EndFatality. Once his body is far from the camera, CanReset calls Reset, which
 * hands him back to the manager.
 */
#include "combat/Npc.h"

#include <algorithm>
#include <cmath>

#include "combat/CharacterManager.h"
#include "combat/HitMarkers.h"
#include "combat/NpcEquipment.h"
#include "combat/NpcManager.h"
#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/camerarig/CameraRig.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "sound/AudioManager.h"
#include "story/MissionManager.h"
#include "story/StoryManager.h"
#include "ui/ScreenshotManager.h"

namespace rt {

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr const char* kDaggers[] = {"dagger1", "dagger2", "dagger3", "dagger4"};
constexpr const char* kBlocks[] = {"Block0", "Block1"};
// As long as the real finishing move takes from the blow to the end of the run.
constexpr double kFatalityFallbackSeconds = 1.9;
// A string object rather than a literal, so that CategoryId can return a reference to it.
const std::string kFist = "Fist";

bool RunInProgress() { return SceneManager::instance && SceneManager::instance->gameStarted; }
bool Endless() { return SceneManager::instance && SceneManager::instance->isEndless; }
float FighterX() { return CharacterManager::instance ? CharacterManager::instance->Position().x : 0; }

// A child made by the ragdoll for a bone: named like the bone, and not the emitter's home.
Transform* RagdollPart(Transform& root, const Transform* home) {
    if (!home) return nullptr;
    for (Transform* child : root.Children())
        if (child != home && child->gameObject().name == home->gameObject().name) return child;
    return nullptr;
}

}  // namespace

Npc::Npc() {
    // Long enough for any family's names, so refreshing them never allocates.
    fatalityName_.reserve(32);
    fatalityGotHitName_.reserve(40);
    hitSides.reserve(8);
}

const std::string& Npc::CategoryId() const {
    return currentWeapon && currentWeapon->category ? currentWeapon->category->id : kFist;
}

// Must follow a change of currentWeapon before a finishing move. With no weapon category the names
// become FistFatality and FistFatalityGotHit.
void Npc::RefreshAnimationNames() {
    const std::string& id = CategoryId();
    fatalityName_.assign(id).append("Fatality");
    fatalityGotHitName_.assign(id).append("FatalityGotHit");
}

void Npc::Start() {
    if (rig)
        rigSubscription_ =
            rig->state.events.Subscribe([this](const TrackEntry& entry, const EventData& e) { OnRigEvent(entry, e); });
    RefreshAnimationNames();
}

void Npc::OnDestroy() {
    // The handler captures this, so it must be gone before the enemy is.
    if (rig && rigSubscription_) rig->state.events.Unsubscribe(rigSubscription_);
    rigSubscription_ = 0;
}

void Npc::Mirror() {
    if (rig) rig->skeleton.flipX = side == 1;
}

void Npc::TintEquipment(Color c, bool withTwoHanded) {
    if (hatSprite) hatSprite->color = c;
    if (weapon1Sprite) weapon1Sprite->color = c;
    if (weapon2Sprite) weapon2Sprite->color = c;
    if (withTwoHanded && weapon2hSprite) weapon2hSprite->color = c;
}

bool Npc::BloodOn() const { return manager && manager->BloodOn(); }

// [Activation and equipment]

void Npc::Activate() {
    gameObject().SetActive(true);
    size_t n = hitSides.size();
    if (n <= 1) {
        if (hatSprite) hatSprite->color = kBlack;
        currentWeapon = FindNpcWeapon("fist0");
    } else if (n == 2) {
        // Two blows from one side, such as {1, 1}, show a red samurai hat; {1, -1} shows a green
        // goku one.
        bool same = hitSides[0] == hitSides[1];
        currentHat = FindNpcHat(same ? "samurai" : "goku");
        EquipHat();
        currentWeapon = FindNpcWeapon(kDaggers[world().random.Range(1, 5) - 1]);
        EquipWeapon();
        TintEquipment(same ? kRed : kGreen, false);
    } else {
        // With three or more sides the hat and weapon stay as they were set before this call; only
        // the tint changes.
        TintEquipment(kBlack, true);
    }
    markedForKill = false;
    if (hitMarkers) {
        if (RunInProgress() && Endless()) {
            hitMarkers->Initialize();
            for (int s : hitSides) hitMarkers->AddHitImage(s);
        }
        if (!Endless()) hitMarkers->SetAlpha(0);
    }
    // Decided once here, because hitSides shrinks with each blow while the rank must last until
    // Reset.
    isLieutenant = n >= 3;
    if (hatGlow) hatGlow->SetActive(isLieutenant);
    pausedSpeed = speed;
    if (rig) rig->state.timeScale = 1;
    Mirror();
    RefreshAnimationNames();
    ChangeState(State::Running);
}

void Npc::EquipHat() {
    if (!hatSprite) return;
    GameObject* holder = hatSprite->transform().Parent() ? &hatSprite->transform().Parent()->gameObject() : nullptr;
    bool bare = !currentHat || currentHat->id == "hat0";
    if (holder) holder->SetActive(!bare);
    if (!bare) hatSprite->sprite = SpriteOf(*currentHat);
}

void Npc::EquipWeapon() {
    SpriteRenderer* renderers[] = {weapon1Sprite, weapon2Sprite, weapon2hSprite};
    for (SpriteRenderer* r : renderers)
        if (r && r->transform().Parent()) r->transform().Parent()->gameObject().SetActive(false);
    if (!currentWeapon || currentWeapon->id == "fist0") return;
    auto show = [this](SpriteRenderer* r) {
        if (!r) return;
        if (r->transform().Parent()) r->transform().Parent()->gameObject().SetActive(true);
        r->sprite = SpriteOf(*currentWeapon);
    };
    const WeaponCategory* category = currentWeapon->category;
    if (category && category->twoHanded) {
        show(weapon2hSprite);
        return;
    }
    show(weapon1Sprite);
    if (category && category->dualWield) show(weapon2Sprite);
}

// [States]

void Npc::ChangeState(State newState) {
    // Entering Waiting with no sides left only sets the state: the coming blow kills him, so he
    // neither blocks nor slides.
    if (newState == State::Waiting && !hitSides.empty()) {
        if (rig) rig->state.SetAnimation(kBlocks[world().random.Range(0, 2)], false);
        if (side != hitSides[0] && manager) {
            // The next strike must come from behind the fighter: this enemy jumps over.
            manager->Line(hitSides[0]).push_front(*this);
            side = hitSides[0];
            Mirror();
        }
        // Aims at where the fighter's dash ends, not where he is now. With landing 2, side 1 and X
        // 2.9, slideTarget is 3.8 and slideSpeed 0.9 / 0.1 = 9, which covers the slide in 0.1
        // seconds.
        float landing = CharacterManager::instance ? CharacterManager::instance->runTargetPos.x : X();
        slideTarget = landing + static_cast<float>(side) * 1.8f;
        slideSpeed = std::fabs(slideTarget - X()) / 0.1f;
        waitEndTime = world().clock.time + 0.1;
    } else if (newState == State::Running) {
        if (rig) rig->state.SetAnimation(CategoryId() == kFist ? "FistRun" : "Run", true);
    }
    currentState = newState;
}

// A waiting enemy is blocking and cannot strike. Multiplying by side makes the distance positive
// on both sides: x -0.3 against a fighter at 0, side -1, gives 0.3, within the default 0.4.
bool Npc::CanHit() const {
    if (currentState != State::Running && currentState != State::Triggered) return false;
    return static_cast<float>(side) * (X() - FighterX()) <= hitDistance;
}

void Npc::MarkForKill() {
    markedForKill = true;
    if (hitMarkers) hitMarkers->InRange();
}

void Npc::UnMarkForKill() {
    markedForKill = false;
    if (hitMarkers) hitMarkers->OutOfRange();
}

// [Per frame]

void Npc::Update() {
    switch (currentState) {
        case State::Running:
            RunStep();
            break;
        case State::Waiting:
            WaitStep();
            break;
        case State::Hitting: {
            FadeMarker();
            Vec3 p = Position();
            // Hit has set hitDistance to 1, so he moves to one unit from the fighter. When the
            // remainder fits in one step he is put exactly on the target, which prevents
            // overshoot.
            float target = FighterX() + hitDistance * static_cast<float>(side);
            float step = world().clock.deltaTime * 30;
            float d = target - p.x;
            transform().localPosition.x = std::fabs(d) <= step ? target : p.x + std::copysign(step, d);
            break;
        }
        case State::Triggered:
            transform().localPosition.x += world().clock.deltaTime * static_cast<float>(-side) * speed;
            FadeMarker();
            CanReset();
            break;
        case State::Falling: {
            float& z = transform().localPosition.z;
            // Eases z towards -2, covering a sixth of the remaining distance in a 1/60 second
            // frame. The clamp stops a frame longer than 0.1 seconds from overshooting.
            z += (-2 - z) * std::clamp(world().clock.deltaTime * 10, 0.f, 1.f);
            FadeMarker();
            CanReset();
            break;
        }
        case State::Dead:
            CanReset();
            FadeMarker();
            break;
        case State::Deactive:
            break;
    }
}

void Npc::RunStep() {
    Vec3& p = transform().localPosition;
    // node.prev is the neighbour nearer the fighter; an enemy who comes too close is put back
    // behind him before moving.
    if (Npc* ahead = node.prev) {
        float d = std::fabs(p.x - ahead->X());
        if (d < gap) ahead->speed = speed;  // the one ahead is pushed to the faster pace
        // The second in line keeps 1.3 from the front enemy, whatever gap is. With the front at 4
        // on side 1, an enemy at 4.9 is put back to 5.3.
        float m = node.line && ahead == node.line->front() ? 1.3f : gap;
        if (d < m) p.x = ahead->X() + m * static_cast<float>(side);
    }
    p.x += world().clock.deltaTime * static_cast<float>(-side) * speed;
    if (rig && !rig->skeleton.color.NearlyEquals(defaultColor)) rig->skeleton.color = defaultColor;
}

void Npc::WaitStep() {
    if (hitSides.empty()) return;  // the final blow is on its way
    float s = static_cast<float>(side);
    float& x = transform().localPosition.x;
    // Multiplying by s lets one comparison serve both sides: x -2 and slideTarget -3.8 on side -1
    // compare as 2 < 3.8, so he slides on outwards. The next line removes any overshoot.
    if (x * s < slideTarget * s) x += world().clock.deltaTime * s * slideSpeed;
    if (x * s > slideTarget * s) x = slideTarget;
    // Slower enemies wait longer. At speed 3 he runs 0.2 seconds after waitEndTime, which is 0.3
    // after the block began; at speed 1.5 it is 0.3 and 0.4.
    if (waitEndTime + 0.2 + 0.2 * (3 - speed) / 3 < world().clock.time) ChangeState(State::Running);
}

void Npc::FadeMarker() {
    if (hitMarkers) hitMarkers->Fade(world().clock.deltaTime * 3);
}

// [Being struck]

void Npc::WaitToGetHit() {
    // The side is used up before the blow lands, so ChangeState below already finds the next one
    // in hitSides[0]. Outside a run the list stays as it is.
    if (RunInProgress()) {
        if (!hitSides.empty()) hitSides.erase(hitSides.begin());
        if (hitMarkers) hitMarkers->RemoveHitImage();
        // A special loses its tint when one blow is left.
        if (hitSides.size() == 1 && !isLieutenant) TintEquipment(kWhite, false);
    }
    ChangeState(State::Waiting);
}

void Npc::GotHit(Vec2 hitVector) {
    if (isLieutenant && StoryManager::instance) StoryManager::instance->hitsTaken += 1;
    // WaitToGetHit has already removed this blow's side, so an empty list means it was the last.
    if (hitSides.empty()) {
        if (RunInProgress() && manager) {
            manager->killCount += 1;
            EndlessManager* endless = EndlessManager::instance;
            MissionManager* missions = MissionManager::instance;
            if (isLieutenant) {
                manager->lieutenantKillCount += 1;
            } else if (Endless() && isSpecial) {
                if (endless) endless->OnSpecialEnemyKilled();
                // The kind reported is 3 for a goku hat, 2 for another special and 0 for a normal
                // enemy.
                if (missions) missions->OnEnemyKilled(currentHat && currentHat->id == "goku" ? 3 : 2);
            } else if (Endless()) {
                if (endless) endless->OnNormalEnemyKilled();
                if (missions) missions->OnEnemyKilled(0);
            }
        }
        Die(hitVector);
    }
    if (NpcManager::instance) NpcManager::instance->CheckAndDestroyExcessEnemy();
}

void Npc::Die(Vec2 hitVector) {
    // A second blow on a falling body must not apply the ragdoll or leave the line again.
    if (currentState == State::Falling) return;
    const WeaponCategory* category = currentWeapon ? currentWeapon->category : nullptr;
    if (category && category->twoHanded && weapon2hSprite) weapon2hSprite->sprite = nullptr;
    if (BloodOn()) {
        if (blood) {
            blood->velocityOverLifetimeX = static_cast<float>(-side);
            blood->Play();
        }
        if (bloodBurst) bloodBurst->Play();
    }
    if (ragdoll) {
        ragdoll->Apply();
        ragdollApplied = true;
        // One factor scales both axes, so the throw varies in strength by up to a fifth but keeps
        // its angle. Side mirrors x: {5, 3} with k 1 becomes {-5, 3} on side -1.
        float k = world().random.Range(0.8f, 1.2f);
        ragdoll->SetRootVelocity({k * hitVector.x * static_cast<float>(side), k * hitVector.y});
        // The emitters ride the flying body.
        if (Transform* part = RagdollPart(transform(), bloodTransform); part && blood)
            blood->transform().SetParent(part);
        if (Transform* part = RagdollPart(transform(), bloodBurstTransform); part && bloodBurst)
            bloodBurst->transform().SetParent(part);
    }
    ChangeState(State::Falling);
    if (manager) manager->RemoveFromLine(*this);
}

// [The killing blow]

void Npc::Hit() {
    // Read by the Hitting step as his standing distance; Reset returns it to 0.4.
    hitDistance = 1;
    SceneManager* scene = SceneManager::instance;
    CharacterManager* fighter = CharacterManager::instance;
    if (scene) {
        // From here InputManager ignores presses and RunInProgress is false, so later kills are no
        // longer counted.
        scene->gameStarted = false;
        scene->targetCameraZ = -6;
        if (scene->chaserObject && fighter && fighter->head) {
            scene->chaserObject->transform.SetParent(&fighter->head->transform, false);
            scene->chaserObject->transform.localPosition = {0, 0, 0};
        }
        if (scene->shaker) scene->shaker->verticalOffset = -0.3f;
    }
    if (manager) manager->PauseAll();
    // Must follow PauseAll: it gives this enemy his speed and animation back for the finishing
    // move.
    Continue();
    if (fighter) fighter->inputQueue.clear();
    if (scene) scene->inputStarted = false;
    if (rig) rig->state.timeScale = 1;
    ChangeState(State::Hitting);
    if (fighter) {
        fighter->ChangeState(CharacterManager::State::Falling);
        if (fighter->rig) fighter->rig->skeleton.flipX = side == -1;
        fighter->side = -side;
    }
    CompleteHit();
}

void Npc::CompleteHit() {
    if (rig) rig->state.SetAnimation(fatalityName_, false);
    if (AudioManager::instance) AudioManager::instance->StartFatalitySound();
    if (ItemManager::instance) ItemManager::instance->DropItems({0, 4});
    CharacterManager* fighter = CharacterManager::instance;
    // Both rigs start in the same call, from names of the same weapon family, so the blow and the
    // reaction run together.
    if (fighter && fighter->rig) fighter->rig->state.SetAnimation(fatalityGotHitName_, false);
    // Fighter data without the finishing move's events (a missing or damaged file) would
    // leave the run without an end: a timer plays the two moments instead.
    if (!FatalityHasItsEvents()) Invoke(kFatalityFallbackSeconds, [this] {
        LandFatality();
        EndFatality();
    });
    const WeaponCategory* category = currentWeapon ? currentWeapon->category : nullptr;
    // A draw beyond the family's list uses the fixed vector: with two entries, r 2 or 3 does. Side
    // mirrors x, so an enemy on the right gives {-6, 8} and throws the fighter left.
    int r = world().random.Range(0, 4);
    if (category && r < static_cast<int>(category->hitVectors.size())) {
        const HitVector& hv = category->hitVectors[static_cast<size_t>(r)];
        playerImpactVector = {static_cast<float>(-hv.x * side), static_cast<float>(hv.y)};
    } else {
        playerImpactVector = {static_cast<float>(-6 * side), 8};
    }
}

bool Npc::FatalityHasItsEvents() const {
    const Animation* fatality = rig ? rig->Data().FindAnimation(fatalityName_) : nullptr;
    if (!fatality) return false;
    auto has = [&](int moment) {
        return std::any_of(fatality->events.begin(), fatality->events.end(), [&](const EventKey& k) {
            return k.event.name == "Fatality" && k.event.intValue == moment;
        });
    };
    // Both moments are needed: 0 leads to LandFatality and 2 to EndFatality, and the run ends only
    // with the second.
    return has(0) && has(2);
}

void Npc::OnRigEvent(const TrackEntry&, const EventData& e) {
    CharacterManager* fighter = CharacterManager::instance;
    SceneManager* scene = SceneManager::instance;
    if (e.name == "Speed" && e.floatValue == 1.0f) {
        if (fighter) fighter->GotHit(playerImpactVector, false);
        if (scene && scene->chaserObject)
            scene->chaserObject->transform.localPosition += Vec3{playerImpactVector.x / 20, playerImpactVector.y / 20, 0};
    } else if (e.name == "Fatality" && e.intValue == 0) {
        LandFatality();
    } else if (e.name == "Fatality" && e.intValue == 2) {
        EndFatality();
    }
}

void Npc::LandFatality() {
    if (AudioManager::instance) AudioManager::instance->EndFatalitySound();
    if (CharacterManager::instance) CharacterManager::instance->GotHit(playerImpactVector, false);
}

void Npc::EndFatality() {
    SceneManager* scene = SceneManager::instance;
    // Only a blow inside a run ends it (and is captured); between runs the scene restores its
    // own fighter.
    bool endedRun = scene && scene->currentState == SceneManager::State::gameStarted;
    // endedRun reads currentState because Hit has already cleared gameStarted. The capture comes
    // before GameOver, so it is taken while the scene is still in the run.
    if (endedRun && ScreenshotManager::instance) ScreenshotManager::instance->TakeScreenShot(false);
    // Read before GameOver, so that the test below uses the mode the run was played in.
    bool endless = Endless();
    if (scene) scene->GameOver(false);
    if (endedRun && !endless && StoryManager::instance) StoryManager::instance->GameOver();
}

void Npc::ShineBack() {
    if (SceneManager::instance) SceneManager::instance->Shine({1, 1, 1, 0}, 0.5);
}

// [Pause, silent death, landing, blood]

void Npc::Pause() {
    // pausedSpeed is left alone here, so pausing twice does not lose the speed Activate saved.
    speed = 0;
    if (rig) rig->state.timeScale = 0;
}

void Npc::Continue() {
    speed = pausedSpeed;
    if (rig) rig->state.timeScale = 1;
}

void Npc::SilentDie() {
    // Makes CanReset return at once, so the body is not recycled. This death has no ragdoll, blood
    // or counted kill.
    dontReset = true;
    if (manager) manager->RemoveFromLine(*this);
    ChangeState(State::Dead);
}

void Npc::Fell() {
    if (blood) blood->Stop();
    if (bloodBurst) bloodBurst->Stop();
    ChangeState(State::Dead);
}

void Npc::StartJustBlood() {
    if (!BloodOn()) return;
    if (fatalityBlood1) fatalityBlood1->Play();
    if (fatalityBlood2) fatalityBlood2->Play();
    if (bloodBurst) bloodBurst->Play();
}

// [Recycling]

void Npc::CanReset() {
    if (dontReset || !blood) return;
    Camera* cam = SceneManager::instance ? SceneManager::instance->cam : nullptr;
    if (!cam) return;
    // The emitter is measured because it rides the thrown body once Die has found a part for it.
    // With the camera at y 2, an emitter at -5.5 is 7.5 below and triggers Reset.
    Vec3 e = blood->transform().Position();
    Vec3 c = cam->transform().Position();
    if (std::fabs(e.x - c.x) > 10 || c.y - e.y > 7) Reset();
}

void Npc::Reset() {
    hitSides.clear();
    if (hatGlow) hatGlow->SetActive(false);
    currentHat = FindNpcHat("hat0");
    currentWeapon = FindNpcWeapon("fist0");
    EquipHat();
    EquipWeapon();
    transform().localScale = {1, 1, 1};
    if (hitMarkers) {
        hitMarkers->Clear();
        hitMarkers->transform().SetParent(&transform(), false);
    }
    if (fatalityBlood1) fatalityBlood1->Stop();
    if (fatalityBlood2) fatalityBlood2->Stop();
    if (ragdollApplied) {
        // The emitters go home before the ragdoll is removed, because until then they can be
        // children of its parts.
        if (blood && bloodTransform) blood->transform().SetParent(bloodTransform, false);
        if (bloodBurst && bloodBurstTransform) bloodBurst->transform().SetParent(bloodBurstTransform, false);
        if (ragdoll) ragdoll->Remove();
        ragdollApplied = false;
        if (blood) {
            blood->transform().localEulerAngles = bloodRotation;
            blood->transform().localPosition = bloodPos;
        }
        if (bloodBurst) {
            bloodBurst->transform().localEulerAngles = bloodBurstRotation;
            bloodBurst->transform().localPosition = bloodBurstPos;
        }
    }
    ChangeState(State::Deactive);
    gameObject().SetActive(false);
    if (manager) {
        // A Triggered enemy can arrive here without passing through Die, so the line is left here
        // too; after Die this is a repeated call.
        manager->RemoveFromLine(*this);
        manager->ResetNpc(*this);
    }
    // Cleared after ResetNpc, which can therefore still see what kind of enemy he was.
    isLieutenant = false;
    isSpecial = false;
    hitDistance = 0.4f;
}

}  // namespace rt
