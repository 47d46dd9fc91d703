#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/util/Color.h"
#include "story/Mission.h"

namespace rt {

class CanvasGroup;
class GameObject;
class Text;
class UiImage;

// The three belt missions of the current set. Endless games count towards them; a game over
// with the whole set complete unlocks the belt exam and draws the next set. The panel shows
// the set for a few seconds after a game starts, after a completion and while paused.
class MissionManager final : public Component {
public:
    static constexpr int missionCount = 3;
    static constexpr int kSkipPrice = 200;
    static constexpr float kFadeSpeed = 2;  // opacity per real second
    static MissionManager* instance;

    std::vector<Mission> missions;  // empty: no set (between a completed set and the next draw)
    // Scene references: one row per mission, then the title row.
    std::array<Text*, missionCount + 1> missionTexts{};
    std::array<GameObject*, missionCount> missionColliders{};  // the skip areas of the pause menu
    std::array<UiImage*, missionCount + 1> missionLines{};
    std::array<UiImage*, missionCount + 1> missionPlates{};  // behind each row, in the text's opposite tone
    std::array<CanvasGroup*, missionCount + 1> missionCanvases{};
    CanvasGroup* skipCanvas = nullptr;

    std::vector<int> oldMissionTypes;
    float missionAlpha = 0;
    double missionFadeTime = 0;
    // Missions completed and sets completed (exams unlocked) since the scene loaded; headless
    // runs report them.
    int missionsCompleted = 0;
    int setsCompleted = 0;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameStart();
    void OnGameOver();
    // kind: 0 an ordinary enemy, 2 a red special, 3 a green special.
    void OnEnemyKilled(int kind);
    void OnCoinCollected(int amount);
    // The text, line and plate colours of row `index`, or of every row and the title with -1.
    void SetColors(Color colour, int index);
    // A skip for coins from the pause menu; never for the weapon missions.
    void BuyMission(int missionNo);
    void SetNewMissions();
    void SetMissionFadeTime();
    void SaveMissions();

private:
    void AllMissionsCompleted();
    // Run after a mission's value changed: a completion sounds, is timed and checks the set.
    void AfterChange(Mission& m, bool afterKill);
    void CheckWholeSet();
    bool RestoreMissions();
    int StoryLevel() const;
    bool PanelShown() const;
    void UpdateRow(int i, bool shown, bool paused);
    void UpdateTitle(bool shown);
    void WriteRowText(int i);

    std::array<std::string, missionCount + 1> rowText_;  // kept buffers: steady frames allocate nothing
};

}  // namespace rt
