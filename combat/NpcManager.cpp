/*
 * Runs the enemies' cycle from pool to line and back. A spawn takes an idle enemy from npcPool,
 * places it beyond the last one on its side and appends it to that side's line. Each frame only
 * the two front enemies are checked for marking and striking, then new spawns are considered if an
 * endless run is going. Enemies come back through ResetNpc, and when the pool runs dry a fallen
 * body is reclaimed. all_ keeps every enemy made, while npcPool holds just the idle ones.
 */
#include "combat/NpcManager.h"

#include <algorithm>
#include <cmath>

#include "combat/CharacterManager.h"
#include "combat/HitMarkers.h"
#include "combat/Npc.h"
#include "core/SceneManager.h"
#include "economy/StatManager.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "story/TutorialManager.h"
#include "ui/MenuToggle.h"

namespace rt {

NpcManager* NpcManager::instance = nullptr;

namespace {

constexpr int kKillsStat = 2;

// The lesson enemies, one per tutorial step: side and type; all come slowly from 12 away.
struct TutorialSpawn {
    int side;
    int type;
};
constexpr TutorialSpawn kTutorialSpawns[] = {{1, 0}, {-1, 0}, {-1, 2}, {1, 3}};

// A uniform float between 0 and `amount`, whichever its sign.
float Between0And(Random& r, float amount) { return r.Range(std::min(0.f, amount), std::max(0.f, amount)); }

}  // namespace

void NpcManager::OnDestroy() {
    // Cleared only if it still points here, so a manager that has since taken over keeps its
    // registration.
    if (instance == this) instance = nullptr;
}

float NpcManager::FighterX() const {
    return CharacterManager::instance ? CharacterManager::instance->Position().x : 0;
}

float NpcManager::FighterZ() const {
    return CharacterManager::instance ? CharacterManager::instance->Position().z
                                      : CharacterManager::fighterDepth;
}

bool NpcManager::BloodOn() const { return !bloodToggler || bloodToggler->isOn; }

// [Pool]

void NpcManager::Start() { poolFrame_ = world().clock.frameCount + 1; }

void NpcManager::MakePool() {
    if (poolMade_) return;
    poolMade_ = true;
    AddEnemies(poolSize);
}

void NpcManager::GrowPool(int count) {
    MakePool();
    AddEnemies(count);
}

void NpcManager::AddEnemies(int count) {
    npcPool.reserve(npcPool.size() + static_cast<size_t>(count));
    all_.reserve(all_.size() + static_cast<size_t>(count));
    // Stops at the first failure, since the same template would fail and log again for every
    // remaining copy.
    for (int i = 0; i < count; ++i)
        if (!AddToPool()) return;
}

bool NpcManager::AddToPool() {
    GameObject* copy = world().Instantiate(npcTemplate, poolTransform);
    Npc* npc = copy ? copy->GetComponent<Npc>() : nullptr;
    if (!npc) {
        LogError("npc: the template '", npcTemplate, "' makes no enemy; the pool holds ", all_.size());
        return false;
    }
    npc->manager = this;
    copy->SetActive(false);
    npcPool.push_back(npc);
    all_.push_back(npc);
    return true;
}

// Falling or dead enemies qualify only when they are out of both lines and not flagged dontReset.
// Without a camera, distance is measured from the world origin.
Npc* NpcManager::ReclaimBody() {
    // Every enemy is in play or still lying in view: the body furthest from the camera goes.
    Camera* cam = SceneManager::instance ? SceneManager::instance->cam : nullptr;
    Vec3 c = cam ? cam->transform().Position() : Vec3{};
    Npc* furthest = nullptr;
    float best = -1;
    for (Npc* npc : all_) {
        bool body = npc->currentState == Npc::State::Falling || npc->currentState == Npc::State::Dead;
        if (!body || npc->dontReset || npc->node.line) continue;
        float d = (npc->transform().Position() - c).SqrLength();
        if (d > best) {
            best = d;
            furthest = npc;
        }
    }
    LogOnce(loggedEmptyPool_, LogLevel::Info, "npc: all ", all_.size(), " enemies are in use; ",
            furthest ? "the furthest body is taken back" : "no body to take back, a spawn is skipped");
    if (furthest) furthest->Reset();
    return furthest;
}

Npc* NpcManager::TakeFromPool() {
    MakePool();
    if (npcPool.empty() && !ReclaimBody()) return nullptr;
    // Checked again because a reclaimed body is usable only once its reset has put it back in
    // npcPool.
    if (npcPool.empty()) return nullptr;
    Npc* e = npcPool.front();
    // Taking from the front while returns go to the back reuses the longest-idle enemy first.
    npcPool.erase(npcPool.begin());
    e->transform().SetParent(activeTransform, false);
    return e;
}

void NpcManager::ResetNpc(Npc& npcToReset) {
    npcPool.push_back(&npcToReset);
    npcToReset.transform().SetParent(poolTransform, false);
}

// [Per frame]

void NpcManager::Update() {
    // Reached every frame from poolFrame_ on; poolMade_ turns all calls after the first into a
    // quick return.
    if (world().clock.frameCount >= poolFrame_) MakePool();
    NpcMarkCheck(-1);
    NpcMarkCheck(1);
    NpcAttackCheck(-1);
    NpcAttackCheck(1);
    SceneManager* scene = SceneManager::instance;
    if (!scene || !scene->gameStarted || !scene->isEndless || paused) return;
    size_t n = ActiveCount();
    TutorialManager* tutorial = TutorialManager::instance;
    // Without a tutorial manager the index counts as 4, past the four lessons, so endless spawning
    // starts at once. Indices 0 to 3 each wait for an empty field before spawning their lesson
    // enemy, and a negative index spawns nothing.
    int i = tutorial ? tutorial->tutorialIndex : 4;
    if (i > 3) {
        // One call normally adds two enemies, so starting from 9 the field can reach 11.
        if (n <= 9) PrepareSpawn(-1, -1, -1, -1, -1);
    } else if (n == 0 && i >= 0) {
        const TutorialSpawn& lesson = kTutorialSpawns[i];
        tutorial->ActivateTutorial(i);
        SpawnEnemy(lesson.side, 12, 2, lesson.type);
    }
}

// Marking and unmarking use different limits, so an enemy hovering at the threat position does not
// flicker. It is marked on passing GetThreatXPos and loses the mark only when more than 7 away on
// its own side.
void NpcManager::NpcMarkCheck(int side) {
    Npc* f = Front(side);
    if (!f || !CharacterManager::instance) return;
    float fx = FighterX();
    if (f->markedForKill) {
        float away = side > 0 ? f->X() - fx : fx - f->X();
        if (away > 7) f->UnMarkForKill();
        return;
    }
    float t = CharacterManager::instance->GetThreatXPos(side);
    if (side > 0 ? f->X() < t : f->X() > t) f->MarkForKill();
}

void NpcManager::NpcAttackCheck(int side) {
    Npc* f = Front(side);
    if (f && f->CanHit() && CharacterManager::instance && CharacterManager::instance->CanBeHit()) f->Hit();
}

Npc* NpcManager::PlayerAttackCheck(int side, float xPosition) const {
    Npc* f = Front(side);
    if (!f) return nullptr;
    // A marked enemy can be struck wherever it stands; xPosition matters only for an unmarked one.
    if (f->markedForKill) return f;
    bool inside = side > 0 ? f->X() < xPosition : f->X() > xPosition;
    return inside ? f : nullptr;
}

// [Spawning]

Npc* NpcManager::SpawnEnemy(int side, float gap, float spd, int type) {
    Npc* e = TakeFromPool();
    if (!e) return nullptr;
    // hitSides lists the strikes needed, in order. For side 1, type 0 gives {1}, type 2 gives {1,
    // 1} and type 3 gives {1, -1}.
    e->hitSides.push_back(side);
    if (type == 3) {
        e->hitSides.push_back(-side);
        e->isSpecial = true;
    } else if (type == 2) {
        e->hitSides.push_back(side);
        e->isSpecial = true;
    }
    // Only the stored gap is replaced when it exceeds 6; the position below still uses the full
    // argument. A gap of 12 into an empty line places the enemy 12 away but stores a value from 3
    // to 6.
    e->gap = gap <= 6 ? gap : world().random.Range(3.f, 6.f);
    NpcLine& line = Line(side);
    float fx = FighterX();
    float s = static_cast<float>(side);
    float x = fx + s * gap;
    if (!line.empty()) {
        x = line.back()->X() + s * gap;
        // Multiplying by s makes the distance positive on either side. With the fighter at 0, the
        // last right enemy at 4 and a gap of 3, x would be 7, so it moves out to 10.
        if ((x - fx) * s < baseSpawnDistance) x = fx + baseSpawnDistance * s;
    }
    e->transform().localPosition = {x, CharacterManager::fighterHeight, FighterZ()};
    e->side = side;
    e->speed = std::min(spd, maxSpeed);
    if (e->hitMarkers) {
        e->hitMarkers->transform().SetParent(uiTransform, false);
        e->hitMarkers->transform().localScale = {1, 1, 1};
    }
    e->Activate();
    line.push_back(*e);
    return e;
}

Npc* NpcManager::SpawnEnemyStarting(int side) {
    Npc* e = TakeFromPool();
    if (!e) return nullptr;
    Camera* cam = SceneManager::instance ? SceneManager::instance->cam : nullptr;
    // Placed 10 units from the camera rather than the fighter, and without regard to enemies
    // already in the line.
    float camX = cam ? cam->transform().localPosition.x : FighterX();
    float y = CharacterManager::instance ? CharacterManager::instance->Position().y
                                         : CharacterManager::fighterHeight;
    e->transform().localPosition = {camX + 10 * static_cast<float>(side), y, FighterZ()};
    e->side = side;
    e->speed = 5;
    e->Activate();
    Line(side).push_back(*e);
    return e;
}

// An argument of -1 means "choose by difficulty"; other values are used as given, apart from the
// limits and adjustments below.
void NpcManager::PrepareSpawn(float minGap, float maxGap, int typeL, int typeR, float spd) {
    Random& rnd = world().random;
    // Late in a run, spawning pauses now and then until the field is empty. With a target of 30,
    // progress reaches 31 and the next call starts a break but still spawns; later calls return
    // until both lines are empty. The tier tested here is the one left by the previous call.
    if (diffTier >= 81) {
        if (spawnBreak) {
            if (ActiveCount() > 0) return;
            spawnBreak = false;
            progress += 1;
        } else {
            if (progress > targetProgress) {
                progress = 0;
                targetProgress = rnd.Range(25, 40);
                spawnBreak = true;
            }
            progress += 1;
        }
    }
    double since = world().clock.time - gameStartTime - 5;
    // With gameStartTime 100, a time of 146.5 gives 41.5 and so tier 41. The tier stays 0 until 6
    // after the start and stops rising at 90.
    diffTier = std::clamp(static_cast<int>(since), 0, 90);
    float tier = static_cast<float>(diffTier);
    // An empty side has no last enemy to measure from, so its gap starts at the fighter and gets
    // 10 more.
    float extraL = leftNpcs.empty() ? 10.f : 0.f;
    float extraR = rightNpcs.empty() ? 10.f : 0.f;

    float spread = 0, shrink = 0;
    if (minGap == -1 || maxGap == -1) {
        // Higher tiers tighten the gaps: at tier 0 spread is 2 and shrink 0, giving 5 to 11; at
        // tier 50 they are 2.5 and 3, giving 2 to 7.5.
        spread = std::clamp(std::sqrt(tier / 8), 2.f, 5.f);
        shrink = std::min(std::sqrt(tier * 9 / 50), 3.f);
    }
    if (minGap == -1) minGap = rnd.Range(2.f, 10 - spread) + 3 - shrink;
    if (maxGap == -1) maxGap = rnd.Range(2.f, 10 - spread) + 3 - shrink;
    // The two gaps are drawn independently, so the "minimum" may come out larger and they have to
    // be sorted.
    float big = std::max(minGap, maxGap), small = std::min(minGap, maxGap);

    float gapL, gapR;
    if (!leftNpcs.empty() && !rightNpcs.empty()) {
        float fx = FighterX();
        float dL = std::fabs(fx - leftNpcs.back()->X());
        float dR = std::fabs(rightNpcs.back()->X() - fx);
        // The larger gap goes to the side whose last enemy is nearer, which evens out how far the
        // two lines reach.
        bool rightBig = dL > dR;
        gapR = rightBig ? big : small;
        gapL = rightBig ? small : big;
    } else if (leftNpcs.empty()) {
        gapR = big;
        gapL = small;
    } else {
        gapR = small;
        gapL = big;
    }

    // Rises from 3 at tier 0 to about 4.24 at tier 50 and 5.02 at tier 90.
    if (spd == -1) spd = std::min(std::sqrt(tier * 9 / 50 + 9), maxSpeed);
    // p is compared with a draw from 0 to 4, so the chance of a special type grows from about 25%
    // at tier 0 to 30% at tier 90.
    float p = (typeL == -1 || typeR == -1) ? std::min(tier * tier / 39900 + 1, 2.f) : 0.f;
    auto draw = [&rnd, p](int& type) {
        if (type != -1) return;
        type = rnd.Range(0.f, 4.f) <= p ? rnd.Range(2, 4) : 0;
    };
    draw(typeL);
    draw(typeR);
    // Overrides even types passed in by the caller, so the opening has plain enemies only.
    if (diffTier == 0) typeL = typeR = 0;
    gapL += extraL;
    gapR += extraR;

    // A side with six or more gets no new enemies; both go to the other side, the second measured
    // from the one just added.
    if (rightNpcs.size() >= 6) {
        SpawnEnemy(-1, gapL, spd, typeL);
        SpawnEnemy(-1, gapR, spd, typeL);
    } else if (leftNpcs.size() >= 6) {
        SpawnEnemy(1, gapR, spd, typeL);
        SpawnEnemy(1, gapL, spd, typeL);
    } else {
        SpawnEnemy(-1, gapL, spd, typeL);
        SpawnEnemy(1, gapR, spd, typeR);
    }
}

// [Freezing and clearing]

void NpcManager::PauseAll() {
    // Stops new spawns in Update; the mark and attack checks there run before this flag is tested.
    paused = true;
    for (int side : {-1, 1})
        for (Npc* n = Line(side).front(); n; n = n->node.next) n->Pause();
}

void NpcManager::ContinueAll() {
    paused = false;
    for (int side : {-1, 1})
        for (Npc* n = Line(side).front(); n; n = n->node.next) n->Continue();
}

void NpcManager::KillAll(Vec2 impactVector, Vec2 randomAmount, Npc* keepAlive) {
    Random& rnd = world().random;
    for (int side : {-1, 1}) {
        NpcLine& line = Line(side);
        while (Npc* f = line.front()) {
            if (f != keepAlive) {
                // The random part keeps its sign: impact 3 with amount -2 gives a value between 1
                // and 3.
                Vec2 v{impactVector.x + Between0And(rnd, randomAmount.x),
                       impactVector.y + Between0And(rnd, randomAmount.y)};
                f->Die(v);
            }
            line.remove(*f);  // the kept one lives on out of the line; a dead one is out already
        }
    }
}

void NpcManager::SilentKillAll() {
    SetEnabled(false);
    for (int side : {-1, 1})
        while (Npc* f = Line(side).front()) {
            f->SilentDie();
            Line(side).remove(*f);
        }
}

void NpcManager::RemoveNpc(int side) { Line(side).pop_front(); }

void NpcManager::RemoveFromLine(Npc& npc) {
    if (npc.node.line) npc.node.line->remove(npc);
}

void NpcManager::ResetAndRemove(int side) {
    if (Npc* last = Line(side).back()) last->Reset();  // Reset takes it out of the line too
}

void NpcManager::CheckAndDestroyExcessEnemy() {
    if (rightNpcs.size() >= 7) ResetAndRemove(1);
    if (leftNpcs.size() >= 7) ResetAndRemove(-1);
}

// [Run bookkeeping]

void NpcManager::OnGameStart() {
    diffTier = 0;
    killCount = 0;
    lieutenantKillCount = 0;
    gameStartTime = world().clock.time;
    progress = 0;
    targetProgress = 30;
    spawnBreak = false;
    loggedEmptyPool_ = false;
}

void NpcManager::OnGameOver() {
    PauseAll();
    if (StatManager::instance) {
        Stat& kills = StatManager::instance->stats[kKillsStat];
        // Adds this run's kills to the stored total without clearing killCount, so it should run
        // once per run.
        kills.UpdateStat(kills.value + killCount);
    }
}

}  // namespace rt
