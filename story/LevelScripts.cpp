// The belt exams' openings: one frame for every level, filled from the tables below.
#include <string>
#include <vector>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "economy/ItemManager.h"
#include "economy/LeaderboardsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"
#include "story/StoryManager.h"

namespace rt {

namespace {

struct Speech {
    bool byExaminer;
    const char* text;
    // Reading time in real seconds, counted from the end of the typing; a tap cuts it short.
    float duration;
};

// What differs from one exam to the next. The weapon and hat are catalogue ids, and run and idle
// are animation names. The table spells out an idle to match each weapon, while TitleExaminer
// derives it with IdleOf.
struct Examiner {
    std::string name;  // the tip text
    std::string weapon;
    std::string hat;
    std::string run;
    std::string idle;
    std::vector<Speech> speeches;
};

constexpr bool E = true, P = false;

// How far below the fighter's feet the camera looks during the fight. Our camera centres its
// target, so half a unit keeps both fighters whole on screen at the fight's distance.
constexpr float kFightCameraDrop = 0.5f;

// Indexed by story level, so level 0 is the first entry and the order is that of the exams.
// kTitleLevel must not exceed the 16 entries.
const Examiner kExaminers[16] = {
    {"#纸袋男孩",
     "fist6",
     "paperbag",
     "FistRun",
     "FistIdle",
     {{E, "我看到你完成了所有任务。干得好，战士！", 2.5f},
      {P, "谢谢...但你是谁？", 1},
      {E, "我是#纸片男孩#，你的第一位考官。你必须击败我才能获得第一段段位", 2},
      {P, "那就放马过来吧！", 1}}},
    {"#毕业生", "dagger5", "graduate", "Run", "DaggerIdle", {{E, "速战速决吧，我还有贷款要还！", 2.5f}}},
    {"#啤酒佬", "dagger6", "beertime", "Run", "DaggerIdle", {{E, "要...嗝...来点啤酒吗？...嗝...", 2.5f}}},
    {"#屠夫", "axe5", "masterchef", "Run", "AxeIdle", {{E, "过来吧，新鲜肉块！", 2.5f}}},
    {"#礼帽翁",
     "sword1h6",
     "bowlerhat",
     "Run",
     "Sword1hIdle",
     {{E, "如果人们不打扰你，生活本可以很美好。", 2.5f}}},
    {"#化学师", "fist7", "porkpiehat", "FistRun", "FistIdle", {{E, "我才是那个敲门的人。", 2.5f}}},
    {"#复生者", "spear5", "maskofthedead", "Run", "SpearIdle", {{E, "尝尝坟墓的力量吧。", 2.5f}}},
    {"#巨魔女", "sword2h5", "troll", "Run", "Sword2hIdle", {{E, "你来接受巫毒仪式吧。", 2.5f}}},
    {"#疯杰克", "sword1h7", "sparrow", "Run", "Sword1hIdle", {{E, "不是所有财宝都是金银，伙计。", 2.5f}}},
    {"#王者", "spear6", "theking", "Run", "SpearIdle", {{E, "智者说只有愚者才会贸然前进。", 2.5f}}},
    {"#冲突", "axe6", "slash", "Run", "AxeIdle", {{E, "别哭就行。", 2.5f}}},
    {"#蓬奇公主", "axe7", "hennin", "Run", "AxeIdle", {{E, "如果你愿意，之后我可以带你去蓬奇乐园。", 2.5f}}},
    {"#桂冠王", "dagger7", "laurelwreath", "Run", "DaggerIdle", {{E, "我来，我见，我征服。", 2.5f}}},
    {"#峡湾客",
     "axe8",
     "hornedhelm",
     "Run",
     "AxeIdle",
     {{E, "我不会因为疲惫而停止，只会在完成后停手。", 2.5f}}},
    {"#帝王",
     "sword2h6",
     "emperor",
     "Run",
     "Sword2hIdle",
     {{E, "你离终点很近了战士。但我会很享受杀死你的过程！", 2.5f}}},
    {"#白眉",
     "sword2h7",
     "paimei",
     "Run",
     "Sword2hIdle",
     {{E, "做得好，战士。\n你超越了我所有的学生。", 2.5f},
      {P, "暗影大师？", 1},
      {E, "是的，我是白眉，暗影大师。\n击败我，这个称号就是你的！", 2.5f}}},
};

// Builds the animation name from the weapon's category: a category id of "Spear" gives
// "SpearIdle". An unknown weapon or an absent catalogue falls back to fists, so the exam can still
// open.
std::string IdleOf(const std::string& weaponId) {
    const ItemManager* items = ItemManager::instance;
    const Weapon* weapon = items ? items->weaponsById.Find(weaponId) : nullptr;
    if (!weapon) {
        LogWarning("story: the title examiner's weapon \"", weaponId,
                   "\" is not in the catalogue; he idles with fists");
        return "FistIdle";
    }
    return weapon->category->id + "Idle";
}

// From level 16 on: the title holder, or the player's own copy when he holds it or nobody does.
Examiner TitleExaminer() {
    const LeaderboardsManager* boards = LeaderboardsManager::instance;
    // The reference below may bind to this empty vector, so it must live as long as the reference
    // does.
    const std::vector<std::string> none;
    const std::vector<std::string>& d = boards ? boards->zorvaneData : none;
    // The entries are read as device id, name, weapon and hat, so fewer than four count as no
    // holder. The size test comes first and also guards boards, since a null boards leaves the
    // list empty.
    const bool otherHolder = d.size() >= 4 && !d[0].empty() && d[0] != boards->deviceId;
    if (otherHolder)
        return {"#" + d[1] + " #the #Zorvane",
                d[2],
                d[3],
                "Run",
                IdleOf(d[2]),
                {{E, "你以为能夺走我的称号？哈哈哈！", 2.5f}}};
    const ItemManager* items = ItemManager::instance;
    const std::string weapon = items && items->currentWeapon ? items->currentWeapon->id : "fist0";
    const std::string hat = items && items->currentHat ? items->currentHat->id : "hat0";
    return {"#心魔", weapon,         hat,
            "Run",   IdleOf(weapon), {{E, "当没有其他对手时，你将面对最可怕的敌人——自己。", 2.5f}}};
}

}  // namespace

// Queues the opening in playing order: name tip, entrance, talk, then the fight. The list stays
// empty without a player and ends early when the examiner cannot be spawned.
void StoryManager::InstantiateSteps() {
    levelSteps.clear();
    CharacterManager* player = CharacterManager::instance;
    if (!player) {
        LogError("story: no player fighter to open an exam with");
        return;
    }
    // A negative level also goes to the title examiner instead of indexing before the table. The
    // steps keep their own strings, so this local may go once the list is built.
    const Examiner examiner = level < kTitleLevel && level >= 0 ? kExaminers[level] : TitleExaminer();
    SkeletonAnimation* playerRig = player->rig;
    GameObject* playerObject = &player->gameObject();
    const Vec3 zero{};

    AddStep<LevelStep_Wait>(1.f);
    AddStep<LevelStep_Animation>(playerRig, "", true, 0.f, false);
    AddStep<LevelStep_CameraFocus>(playerObject, nullptr, zero, zero);
    // This tip has no time limit and stays up until the closing tip step at the end of the list.
    AddStep<LevelStep_Tip>(examiner.name, true, 0.f, false);
    Npc* e =
        AddStep<LevelStep_SummonNpc>(Color{0, 0, 0, 1}, -1, 0.f, 1.f, true, examiner.weapon, examiner.hat)
            .miniBoss;
    if (!e) return;  // the caller gives the exam back
    GameObject* examinerObject = &e->gameObject();
    // Speed 0 holds him through the entrance and the talk, so that only the movement step moves
    // him.
    AddStep<LevelStep_NpcEdit>(e, level, 0.f);
    AddStep<LevelStep_Animation>(e->rig, examiner.run, true, 0.f, true);
    AddStep<LevelStep_ObjectMovement>(examinerObject, 0.5f, false);
    // The camera is placed once and does not follow, so this comes after the walk, when he stands
    // at his final place.
    AddStep<LevelStep_CameraFocus>(playerObject, examinerObject, zero, zero);
    AddStep<LevelStep_Animation>(e->rig, examiner.idle, true, 0.f, true);
    for (const Speech& s : examiner.speeches) {
        GameObject* head = s.byExaminer ? (e->head ? e->head : examinerObject)
                                        : (player->head ? player->head : playerObject);
        AddStep<LevelStep_Speech>(s.text, head, s.duration, false);
    }
    AddStep<LevelStep_Animation>(e->rig, examiner.run, true, 0.f, true);
    // Speed -1 gives him his hit sides and activates him, so it must follow the last speech; any
    // sooner and he would be released during the talk.
    AddStep<LevelStep_NpcEdit>(e, level, -1.f);
    AddStep<LevelStep_CameraFocus>(playerObject, nullptr, zero, Vec3{0, -kFightCameraDrop, 0});
    AddStep<LevelStep_Tip>("", false, 0.f, false);
}

}  // namespace rt
