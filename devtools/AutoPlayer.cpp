#include "devtools/AutoPlayer.h"

#include <SDL.h>

#include <cmath>

#include "combat/CharacterManager.h"
#include "combat/HitMarkers.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "story/DialogManager.h"
#include "story/StoryManager.h"
#include "story/TutorialManager.h"

namespace rt {

namespace {

bool Shown(const Text* label) { return label && label->gameObject().ActiveInHierarchy(); }

SDL_Event KeyEvent(int side, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = side < 0 ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT;
    return e;
}

// The left mouse button at a point of the screen; window coordinates count y from the top.
SDL_Event MouseEvent(Vec2 point, float screenHeight, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(point.x);
    e.button.y = static_cast<int>(screenHeight - point.y);
    return e;
}

constexpr uint64_t kBotSeed = 0xB07;

}  // namespace

// Its own sequence, not a draw from the world's: a run recorded with the bot replays without it.
void AutoPlayer::Awake() { random_.Seed(kBotSeed); }

float AutoPlayer::Reaction() {
    float r = random_.Range(minReaction, maxReaction);
    // An examiner has all of a person's attention; the crowd of an endless run does not.
    const bool exam = SceneManager::instance && !SceneManager::instance->isEndless;
    if (!exam && random_.Range(0.f, 1.f) < lapseChance) r += lapseSeconds;
    return r;
}

void AutoPlayer::Tap(int side) {
    ++taps;
    auto* input = world().System<InputSystem>();
    if (!input) return;
    if (auto* script = dynamic_cast<ScriptedInputSource*>(&input->Source())) {
        script->SideTap(world().clock.frameCount + 1, side);
        return;
    }
    // The window's devices: the same arrow key a player would press, through SDL's queue.
    SDL_Event e = KeyEvent(side, true);
    SDL_PushEvent(&e);
    releaseSide_ = side;
}

void AutoPlayer::TapScreen(Vec2 point) {
    auto* input = world().System<InputSystem>();
    if (!input) return;
    if (auto* script = dynamic_cast<ScriptedInputSource*>(&input->Source())) {
        script->Tap(world().clock.frameCount + 1, point.x, point.y);
        return;
    }
    SDL_Event e = MouseEvent(point, input->ScreenSize().y, true);
    SDL_PushEvent(&e);
    release_ = MouseEvent(point, input->ScreenSize().y, false);
}

void AutoPlayer::Press(const Button& control) {
    // Through the screen like a player's press, so a recording of the bot's run holds it.
    if (auto* rect = control.gameObject().GetComponent<RectTransform>()) TapScreen(rect->ScreenPosition());
}

void AutoPlayer::Update() {
    if (releaseSide_ != 0) {
        SDL_Event e = KeyEvent(releaseSide_, false);
        SDL_PushEvent(&e);
        releaseSide_ = 0;
    }
    if (release_) {
        SDL_PushEvent(&*release_);
        release_.reset();
    }
    SceneManager* scene = SceneManager::instance;
    if (!scene) return;
    double now = world().clock.unscaledTime;  // the tutorial freezes game time
    if (pendingSide_ != 0 && now >= pendingAt_) {
        // An examiner may have jumped sides or be blocking by the time the tap comes: a person
        // strikes where he is now, or holds back.
        int side = pendingSide_;
        if (target_ && !scene->isEndless && scene->inputStarted && !Examiner(side)) side = 0;
        if (side != 0) Tap(side);
        pendingSide_ = 0;
        target_ = nullptr;
        nextAllowed_ = now + tapInterval;
        return;
    }
    TutorialManager* tutorial = TutorialManager::instance;
    StoryManager* story = StoryManager::instance;
    ItemManager* items = ItemManager::instance;
    if (items && items->gotItemOpen) {
        CloseAward(now);
    } else if (items && items->itemMenuOpen) {
        BrowseItems(now);
    } else if (!scene->gameStarted) {
        pendingSide_ = 0;
        PressPlay(now);
    } else if (tutorial && tutorial->tutorialIndex <= 3) {
        FollowTutorial(now);
    } else if (!scene->isEndless && story && !story->introCompleted) {
        ReadSpeech(now);
    } else if (scene->inputStarted && strikes) {
        PlayRun(now);
    }
}

bool AutoPlayer::Looked(const Button* control, double now, double seconds) {
    if (seen_ != control) {
        seen_ = control;
        seenAt_ = now;
    }
    return now - seenAt_ >= seconds;
}

Button* AutoPlayer::FindButton(const char* name, Button*& cache) {
    if (!cache)
        if (GameObject* o = world().Find(name)) cache = o->GetComponent<Button>();
    return cache;
}

void AutoPlayer::ReadSpeech(double now) {
    // The opening types its lines; a finished one is read, then tapped away.
    DialogManager* dialog = DialogManager::instance;
    if (!dialog || !dialog->isOpen || !dialog->TextComplete()) {
        lineReadAt_ = -1;
        lineTapped_ = false;
        return;
    }
    if (pendingSide_ != 0 || lineTapped_) return;
    if (lineReadAt_ < 0) lineReadAt_ = now + readSeconds;
    if (now < lineReadAt_) return;
    lineTapped_ = true;
    pendingSide_ = 1;
    pendingAt_ = now;
}

void AutoPlayer::CloseAward(double now) {
    ItemManager* items = ItemManager::instance;
    Button* close = items->gotItem ? items->gotItem->gameObject().GetComponentInChildren<Button>() : nullptr;
    if (!close || items->gotItem->alpha < 0.99f) return;
    if (!Looked(close, now, menuSeconds)) return;
    seen_ = nullptr;
    Press(*close);
}

void AutoPlayer::BrowseItems(double now) {
    ItemManager* items = ItemManager::instance;
    if (items->itemsMenuCanvas && items->itemsMenuCanvas->alpha < 0.99f) return;
    if (pendingSide_ != 0 || now < nextAllowed_) return;
    Button* keep = items->continueButton ? items->continueButton->GetComponent<Button>() : nullptr;
    const bool canKeep = keep && keep->gameObject().ActiveInHierarchy();
    if (browsed_ >= browseSteps && canKeep) {
        if (!Looked(keep, now, menuSeconds)) return;
        seen_ = nullptr;
        browsed_ = 0;
        Press(*keep);
        return;
    }
    // A few entries to the right, as a player presses the right arrow, then back to the left
    // until one that is owned can be kept.
    const bool looking = browsed_ < browseSteps;
    if (looking) ++browsed_;
    pendingSide_ = looking ? 1 : -1;
    pendingAt_ = now + 0.6;
}

// An examiner carries no arrows: he is struck from the side he stands on, once in reach.
Npc* AutoPlayer::Examiner(int& tapSide) const {
    SceneManager* scene = SceneManager::instance;
    StoryManager* story = StoryManager::instance;
    CharacterManager* fighter = CharacterManager::instance;
    if (!scene || scene->isEndless || !story || !story->miniboss || !fighter) return nullptr;
    Npc* e = story->miniboss;
    if (!e->markedForKill || !e->CanBeHit()) return nullptr;
    tapSide = e->X() >= fighter->Position().x ? 1 : -1;
    return e;
}

Npc* AutoPlayer::ChooseTarget(int& tapSide) const {
    NpcManager* npcs = NpcManager::instance;
    CharacterManager* fighter = CharacterManager::instance;
    if (!npcs || !fighter) return nullptr;
    if (SceneManager::instance && !SceneManager::instance->isEndless) return Examiner(tapSide);
    Npc* best = nullptr;
    float bestDistance = 0;
    for (int side : {-1, 1}) {
        Npc* f = npcs->Front(side);
        // In reach is what the marker's lit circle says; the arrows say where to strike from.
        if (!f || !f->markedForKill || !f->hitMarkers || f->hitMarkers->ShownCount() == 0) continue;
        float d = std::fabs(f->X() - fighter->Position().x);
        if (!best || d < bestDistance) {
            best = f;
            bestDistance = d;
            tapSide = f->hitMarkers->ShownSide(0);
        }
    }
    return best;
}

void AutoPlayer::PlayRun(double now) {
    if (now < nextAllowed_) return;
    int side = 0;
    Npc* target = ChooseTarget(side);
    if (pendingSide_ != 0) {
        if (target != target_) pendingSide_ = 0;  // it went away before the tap came
        return;
    }
    if (!target) return;
    target_ = target;
    pendingSide_ = side;
    pendingAt_ = now + Reaction();
}

void AutoPlayer::FollowTutorial(double now) {
    if (pendingSide_ != 0 || now < nextAllowed_) return;
    TutorialManager* tutorial = TutorialManager::instance;
    int side = Shown(tutorial->tapLeft) ? -1 : Shown(tutorial->tapRight) ? 1 : 0;
    if (side == 0) return;
    pendingSide_ = side;
    pendingAt_ = now + Reaction();
}

Button* AutoPlayer::PlayButton() {
    if (!playButton_)
        if (GameObject* play = world().Find("Play")) playButton_ = play->GetComponent<Button>();
    return playButton_;
}

void AutoPlayer::PressPlay(double now) {
    Button* play = PlayButton();
    const Transform* panel = play ? play->transform().Parent() : nullptr;
    const CanvasGroup* group = panel ? panel->gameObject().GetComponent<CanvasGroup>() : nullptr;
    bool visible = play && play->gameObject().ActiveInHierarchy() && play->IsInteractable() &&
                   (!group || group->alpha >= 0.99f);
    if (!visible) {
        menuSeenAt_ = -1;
        return;
    }
    if (menuSeenAt_ < 0) menuSeenAt_ = now;
    if (now - menuSeenAt_ < menuSeconds) return;
    menuSeenAt_ = -1;
    ++menuVisits_;
    // The second look at the menu, and every so many after it.
    const bool lookAtItems = itemMenuEvery > 0 && menuVisits_ % itemMenuEvery == 2 % itemMenuEvery;
    Button* itemsButton = FindButton("Items", itemsButton_);
    Press(lookAtItems && itemsButton && itemsButton->IsInteractable() ? *itemsButton : *play);
}

}  // namespace rt
