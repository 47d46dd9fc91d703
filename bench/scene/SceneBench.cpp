// The whole game scene during an endless run with a full field, and during a belt exam's
// fight, played by the autoplay bot, and with the ranking screen open: the cost of one frame
// and the heap allocations made per steady-state frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "app/GameSetup.h"
#include "app/WorldSetup.h"
#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "devtools/AutoPlayer.h"
#include "economy/LeaderboardsManager.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/ParloqManager.h"
#include "story/StoryManager.h"
#include "tests/servers/PromoServer.h"
#include "world/WeatherManager.h"

namespace {
// Every allocation of the program goes through here; only the timed frames are counted.
bool counting = false;
long long allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting) ++allocations;
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace rt {

namespace {

constexpr double kFrame = 1.0 / 60.0;

enum class Drawing { none, nullBackend, sdlWindow };

// No device, but the sounds are made when the game hands them over, as a sound card's output
// makes them ahead on its own thread: a sound's first play in the timing costs no more than
// its others.
class SoundsMadeAhead final : public AudioOutput {
public:
    void Submit(std::span<const VoiceMix>) override {}
    void Prepare(std::vector<const AudioClip*> clips) override {
        for (const AudioClip* clip : clips) clip->Make();
    }
};

// Everything a headless run installs; without drawing, to see the game logic apart from the
// renderer; or into a real SDL window (under Xvfb on a machine without a screen).
bool Install(World& world, Drawing drawing) {
    if (drawing == Drawing::nullBackend) {
        Platform platform = HeadlessPlatform();
        platform.audio = std::make_unique<SoundsMadeAhead>();
        InstallSystems(world, std::move(platform));
        return true;
    }
    if (drawing == Drawing::sdlWindow) {
        SdlBackend::Options window;
        window.vsync = false;  // the frame's own cost, not the display's pace
        auto backend = SdlBackend::Create(window);
        if (!backend) return false;
        InstallSystems(world, {std::move(backend), std::make_unique<ScriptedInputSource>(),
                               std::make_unique<SoundsMadeAhead>()});
        return true;
    }
    world.AddSystem(std::make_unique<InputSystem>(std::make_unique<ScriptedInputSource>()))
        .SetScreenSize({1280, 720});
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<AnimationSystem>());
    world.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SoundsMadeAhead>()));
    return true;
}

// The bot's looks at the item menu between runs are not what the run's frames measure.
void KeepBotInRuns(World& world) {
    if (GameObject* tools = world.Find("DevTools"))
        if (auto* bot = tools->GetComponent<AutoPlayer>()) bot->itemMenuEvery = 0;
}

bool FullField() {
    SceneManager* scene = SceneManager::instance;
    NpcManager* npcs = NpcManager::instance;
    return scene && npcs && scene->gameStarted && scene->isEndless && npcs->ActiveCount() >= 10;
}

// Keeps the cross-promotion client in an exchange with a server that answers a byte a second.
bool KeepExchangeInFlight(World& world) {
    ParloqManager* promo = ParloqManager::instance;
    if (!promo) return false;
    if (!promo->isStarting) {
        promo->cooldownEndTime = 0;
        ParloqManager::StartUp(world);
    }
    return promo->isStarting;
}

// The benchmark's enemy-count knob: tops both lines up to `count` active enemies, beyond the
// game's own full field, so the cost per enemy can be read off.
void TopUpEnemies(size_t count) {
    NpcManager* npcs = NpcManager::instance;
    for (int side = -1; npcs->ActiveCount() < count; side = -side)
        if (!npcs->SpawnEnemy(side, 1.5f, NpcManager::minSpeed, 0)) break;
}

long long FallenEnemies() {
    long long n = 0;
    for (const Npc* npc : NpcManager::instance->AllNpcs())
        n += npc->currentState == Npc::State::Falling || npc->currentState == Npc::State::Dead ? 1 : 0;
    return n;
}

void RunEndless(benchmark::State& state, Drawing drawing, const PromoServer* promo = nullptr,
                int weather = WeatherManager::clear, size_t enemies = 0) {
    World world(3);
    world.Store().SetString("FirstStart", "false");
    world.Store().SetInt("tutorialIndex", 4);
    if (promo) {
        world.settings.Set(ParloqManager::kAddressSetting, promo->Base("drip"));
        world.settings.Set(ParloqManager::kCaFileSetting, promo->CaFile());
    }
    if (!Install(world, drawing)) {
        state.SkipWithError("no SDL window (run under Xvfb)");
        return;
    }
    Options options;
    options.autoplay = true;
    BuildGame(world, options);
    KeepBotInRuns(world);
    // Into the run: the bot presses play, the field fills and every pooled part has been used.
    for (int i = 0; i < 60 * 40 && !(i > 60 * 20 && FullField()); ++i) world.Step(kFrame);
    if (!FullField()) state.SkipWithError("the run never reached a full field");
    if (weather != WeatherManager::clear && WeatherManager::instance) {
        // A full spell of it, its fog settled and its particles filled in, before the timing.
        WeatherManager::instance->StartWeather(weather);
        for (int i = 0; i < 60 * 3; ++i) world.Step(kFrame);
    }
    auto* render = world.System<RenderSystem>();
    long long drawCalls = 0, worldVertices = 0, worldItems = 0;

    if (enemies > 0) {
        // One run for the whole timing, whatever the field: the fighter is never struck, and
        // the pool holds the added enemies beside the bodies still falling.
        CharacterManager::instance->untouchable = true;
        NpcManager::instance->GrowPool(static_cast<int>(enemies));
        for (int i = 0; i < 120; ++i) {  // the added enemies come into reach and start fighting
            TopUpEnemies(enemies);
            world.Step(kFrame);
        }
    }

    long long fullFrames = 0, inFlightFrames = 0, active = 0, runsEnded = 0, fallen = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        if (promo) inFlightFrames += KeepExchangeInFlight(world) ? 1 : 0;
        if (enemies > 0) TopUpEnemies(enemies);
        bool inRun = SceneManager::instance->gameStarted;
        world.Step(kFrame);
        runsEnded += inRun && !SceneManager::instance->gameStarted ? 1 : 0;
        fullFrames += FullField() ? 1 : 0;
        active += static_cast<long long>(NpcManager::instance->ActiveCount());
        fallen += FallenEnemies();
        if (render) {
            drawCalls += render->Backend().drawCallsThisFrame;
            worldVertices += static_cast<long long>(render->WorldList().vertices.size());
            worldItems += static_cast<long long>(render->WorldList().items.size());
        }
        // Rain goes on for the whole measurement.
        if (weather != WeatherManager::clear && WeatherManager::instance)
            WeatherManager::instance->nextWeatherChangeTime = world.clock.time + 60;
    }
    counting = false;
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["full_field_share"] = static_cast<double>(fullFrames) / frames;
    if (render) {
        state.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls) / frames;
        state.counters["world_vertices"] = static_cast<double>(worldVertices) / frames;
        state.counters["world_items"] = static_cast<double>(worldItems) / frames;
    }
    state.counters["enemies"] = static_cast<double>(active) / frames;  // active, on average
    state.counters["runs_ended"] = static_cast<double>(runsEnded);
    state.counters["fallen"] = static_cast<double>(fallen) / frames;  // ragdolls, on average
    if (promo) state.counters["in_flight_share"] = static_cast<double>(inFlightFrames) / frames;
}

bool InExamFight() {
    SceneManager* scene = SceneManager::instance;
    StoryManager* story = StoryManager::instance;
    return scene && story && scene->gameStarted && !scene->isEndless && story->introCompleted;
}

// A title fight against the player's own copy: 500 hit sides, so the fight outlasts the timing.
void BM_ExamFightFrame(benchmark::State& state) {
    World world(3);
    world.Store().SetString("FirstStart", "false");
    world.Store().SetInt("tutorialIndex", 4);
    world.Store().SetInt("storyLevel", 16);
    world.Store().SetString("BeltExam", "true");
    Install(world, Drawing::nullBackend);
    Options options;
    options.autoplay = true;
    BuildGame(world, options);
    for (int i = 0; i < 60 * 30 && !InExamFight(); ++i) world.Step(kFrame);
    if (!InExamFight()) state.SkipWithError("the exam's fight never began");

    long long fightFrames = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        world.Step(kFrame);
        fightFrames += InExamFight() ? 1 : 0;
    }
    counting = false;
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["fight_share"] = static_cast<double>(fightFrames) / frames;
}

// The ranking screen open between runs on a page of the largest size, dragged up and down.
void BM_RankingScreenFrame(benchmark::State& state) {
    World world(3);
    world.Store().SetString("FirstStart", "false");
    world.Store().SetInt("tutorialIndex", 4);
    world.Store().SetString("oldClientVersion", LeaderboardsManager::clientVersion);
    Install(world, Drawing::nullBackend);
    BuildGame(world, Options{});
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    LeaderboardsManager& boards = *LeaderboardsManager::instance;
    boards.serverVersion = LeaderboardsManager::clientVersion;  // as if the service had answered
    boards.Open();
    for (int k = 0; k < board::api::kMaxPageSize; ++k)
        boards.rankingInfo.playerData.push_back({k == 50 ? world.deviceId : "player" + std::to_string(k), "Rider",
                                                 k % 30, 100 - k, 50000 - 100 * k, 1000 + k});
    boards.rankingInfo.generalData.midPos = 50;
    boards.UpdateLeaderboardData();
    for (int i = 0; i < 120; ++i) world.Step(kFrame);

    allocations = 0;
    counting = true;
    int frame = 0;
    for (auto _ : state) {
        boards.Scroll((frame++ / 120) % 2 ? 4.f : -4.f);
        world.Step(kFrame);
    }
    counting = false;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(boards.rankContainers.size());
}

void BM_EndlessFrame(benchmark::State& state) { RunEndless(state, Drawing::nullBackend); }
void BM_EndlessFrameNoDrawing(benchmark::State& state) { RunEndless(state, Drawing::none); }
// The full world in rain (streaks, splashes, thick fog, lightning) with a full field.
void BM_EndlessRainFrame(benchmark::State& state) {
    RunEndless(state, Drawing::nullBackend, nullptr, WeatherManager::rain);
}
void BM_EndlessRainFrameSdl(benchmark::State& state) {
    RunEndless(state, Drawing::sdlWindow, nullptr, WeatherManager::rain);
}
// The same frame while a cross-promotion exchange is in flight.
void BM_EndlessFrameExchangeInFlight(benchmark::State& state) {
    PromoServer service;
    RunEndless(state, Drawing::nullBackend, &service);
}

// The same frame with the field topped up to the argument's number of active enemies.
void BM_EndlessFrameEnemies(benchmark::State& state) {
    RunEndless(state, Drawing::nullBackend, nullptr, WeatherManager::clear,
               static_cast<size_t>(state.range(0)));
}

BENCHMARK(BM_EndlessFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_EndlessFrameEnemies)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);
BENCHMARK(BM_EndlessFrameNoDrawing)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_EndlessRainFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_EndlessRainFrameSdl)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_ExamFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_EndlessFrameExchangeInFlight)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_RankingScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

}  // namespace rt

BENCHMARK_MAIN();
