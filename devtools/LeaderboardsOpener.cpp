/*
 * Polls each frame and keeps waiting while the server's version differs from the client's;
 * disabling itself afterwards makes the opening happen once.
 */
#include "devtools/LeaderboardsOpener.h"

#include "economy/LeaderboardsManager.h"
#include "engine/scene/World.h"

namespace rt {

void LeaderboardsOpener::Update() {
    LeaderboardsManager* boards = LeaderboardsManager::instance;
    if (!boards || world().clock.unscaledTime < notBefore ||
        boards->serverVersion != LeaderboardsManager::clientVersion)
        return;
    boards->Open();
    SetEnabled(false);
}

}  // namespace rt
