#include "story/StoryManager.h"

#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace rt {

StoryManager* StoryManager::instance = nullptr;

void StoryManager::Start() { level = GetCount(world().Store(), "storyLevel"); }

void StoryManager::StartLevel() {
    introCompleted = false;
    levelCompleted = false;
    LogInfo("story: belt exam ", level + 1, " requested; exams are not playable yet");
}

void StoryManager::GameOver() {
    static bool logged = false;
    LogOnce(logged, LogLevel::Info, "story: a lost exam is not closed yet; exams are not playable yet");
}

}  // namespace rt
