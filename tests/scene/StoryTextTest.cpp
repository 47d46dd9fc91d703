/*
 * Checks how story texts are cut into pieces and how the speech box, the tip box and the game over
 * hints behave over time. Both boxes share the cutting in PrepareString, then type the pieces out
 * frame by frame. The speech box follows the game clock and stops at time scale 0, while the tip
 * box keeps going on real time. The hints go round by an index that outlives the game in the
 * store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "story/DialogManager.h"
#include "story/GameOverTipManager.h"
#include "story/TipManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {

std::string Hl(const char* c) { return std::string("<color=#BCFF00FF>") + c + "</color>"; }

// Returns a copy, so the pieces stay as they are when the same box prepares another text.
std::vector<std::string> Pieces(TextBox& box, const std::string& text) {
    box.PrepareString(text);
    return box.targetString;
}

std::vector<std::string> HighlightedWord(const std::vector<const char*>& chars) {
    std::vector<std::string> out;
    for (const char* c : chars) out.push_back(Hl(c));
    // The space that closes a word is a piece of its own and is not highlighted. It follows the
    // last word of a text as well.
    out.emplace_back(" ");
    return out;
}

}  // namespace

TEST(StoryText, TheMarkupCutsTextsIntoPieces) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step(1);
    TipManager& tip = *TipManager::instance;
    DialogManager& speech = *DialogManager::instance;
    using V = std::vector<std::string>;
    auto join = [](std::initializer_list<V> parts) {
        V out;
        for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // A word with a # anywhere loses its first character and has the rest highlighted: #Kai loses
    // the #, a#b loses the a. Pieces are whole characters, not bytes. An empty word between two
    // spaces adds just its space.
    const struct {
        const char* what;
        TextBox* box;
        std::string text;
        V pieces;
    } cases[] = {
        {"own copy's name", &tip, "#心魔", HighlightedWord({"心", "魔"})},
        {"a # inside a word", &tip, "a#b", HighlightedWord({"#", "b"})},
        {"two spaces", &tip, "a  b", V{"a", " ", " ", "b", " "}},
        {"one-word holder", &tip, "#Kai #the #Zorvane",
         join({HighlightedWord({"K", "a", "i"}), HighlightedWord({"t", "h", "e"}),
               HighlightedWord({"Z", "o", "r", "v", "a", "n", "e"})})},
        {"two-word holder", &tip, "#Kai Lee #the #Zorvane",
         join({HighlightedWord({"K", "a", "i"}), V{"L", "e", "e", " "}, HighlightedWord({"t", "h", "e"}),
               HighlightedWord({"Z", "o", "r", "v", "a", "n", "e"})})},
        {"a line break inside a word", &speech, "好。\n你", V{"好", "。", "\n", "你", " "}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pieces(*c.box, c.text), c.pieces) << c.what;

    // Level 0's 32-character line has no space: too long for the bubble's 30, it starts on a new
    // line, loses its first character and is highlighted throughout.
    const std::string line = "我是#纸片男孩#，你的第一位考官。你必须击败我才能获得第一段段位";
    V pieces = Pieces(speech, line);
    ASSERT_EQ(pieces.size(), 1u + 31u + 1u);
    EXPECT_EQ(pieces.front(), "\n");
    EXPECT_EQ(pieces[1], Hl("是"));
    EXPECT_EQ(pieces[2], Hl("#"));
    EXPECT_EQ(pieces[31], Hl("位"));
    EXPECT_EQ(pieces.back(), " ");
    // The same line fits the tip box's 100.
    EXPECT_EQ(Pieces(tip, line).front(), Hl("是"));
    // The text is 10 characters long and its closing tag takes off 24, giving -14. Lengths can
    // therefore go below zero and must stay signed.
    EXPECT_EQ(TextBox::GetWordLength("ab</color>"), 10 - 24);
}

TEST(StoryText, TheSpeechBoxTypesOnGameTimeAndKeepsItsFirstText) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step(1);
    DialogManager& speech = *DialogManager::instance;
    speech.Open("谢谢...但你是谁？", false, 1);
    speech.Open("另一句", false, 1);  // still typing the first: dropped
    g.StepSeconds(0.2);               // the fade-in
    g.StepSeconds(0.3);
    const int typed = speech.charCount;
    EXPECT_GT(typed, 2);
    // Six bytes are two characters here, three bytes each in UTF-8. They belong to the first text,
    // so the second Open did not replace it.
    EXPECT_EQ(speech.textBox->text.substr(0, 6), "谢谢");
    g.world.clock.timeScale = 0;  // frozen: no typing, no fading
    g.StepSeconds(1);
    EXPECT_EQ(speech.charCount, typed);
    g.world.clock.timeScale = 1;
    g.Tap(1);  // a tap while typing speeds the rest up
    g.Step(2);
    EXPECT_DOUBLE_EQ(speech.delay, DialogManager::kFastTypingDelay);
    speech.Close();
    g.StepSeconds(0.3);
    EXPECT_FALSE(speech.gameObject().ActiveSelf());
}

TEST(StoryText, TheTipBoxRunsOnRealTimeAndClosesItselfWhenTimed) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step(1);
    TipManager& tip = *TipManager::instance;
    // Stopped before opening, so fading, typing and the timed close must all run without game
    // time. The later checks fall 0.5 and 1.1 seconds after Open, on both sides of the 1 second
    // given.
    g.world.clock.timeScale = 0;
    tip.Open("#纸袋男孩", true, 1);
    g.StepSeconds(0.5);
    EXPECT_EQ(tip.canvas->alpha, 1);
    EXPECT_TRUE(tip.TextComplete());
    g.StepSeconds(0.6);
    EXPECT_FALSE(tip.isOpen);
    g.StepSeconds(0.3);
    EXPECT_FALSE(tip.gameObject().ActiveSelf());
    tip.Open("a", false, 0);
    tip.Close(true);  // a fast close hides it at once
    EXPECT_FALSE(tip.gameObject().ActiveSelf());
}

TEST(StoryText, GameOverHintsGoRoundAndTheTurnIsStored) {
    GameWorld g([](KeyValueStore& s) {
        GameWorld::ReturningPlayer(s);
        s.SetInt("lastTipIndex", 4);
    });
    g.Step(1);
    GameOverTipManager& tips = *GameOverTipManager::instance;
    EXPECT_EQ(tips.GetNextTip(), tips.tips[4]);  // hint number 5
    // The index names the next hint: 4 gives tips[4] and becomes 5, and four more calls bring it
    // to 9. The call after that goes round to the first hint and leaves 1.
    for (int i = 0; i < 4; ++i) tips.GetNextTip();
    EXPECT_EQ(tips.lastTipIndex, 9);
    EXPECT_EQ(tips.GetNextTip(), "完成所有任务可解锁下一段位考试");
    tips.Save();
    EXPECT_EQ(g.Store().GetInt("lastTipIndex"), 1);

    // A second world replaces the instance, so the manager is looked up again below instead of
    // going through tips.
    GameWorld fresh(GameWorld::ReturningPlayer);
    fresh.Step(1);
    EXPECT_EQ(GameOverTipManager::instance->GetNextTip(), "完成所有任务可解锁下一段位考试");
}

}  // namespace rt
