#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace rt {

class CanvasGroup;
class RectTransform;
class RelativeText;
class Text;

// A box that fades in, types its text one piece at a time, grows its background to fit and
// fades out; a word containing '#' is shown highlighted. The speech bubble and the tip box are
// the two kinds: they differ in clock, line width, typing speed and how they close.
class TextBox : public Component {
public:
    static constexpr const char* kHighlightOpen = "<color=#BCFF00FF>";
    static constexpr const char* kHighlightClose = "</color>";

    // Scene references.
    CanvasGroup* canvas = nullptr;
    Text* textBox = nullptr;
    RectTransform* container = nullptr;  // the background image's rectangle
    RelativeText* relativeText = nullptr;

    std::vector<std::string> targetString;
    bool isOpen = false;
    int charCount = 0;
    double delay = 0;
    double nextLetterTime = 0;
    bool timed = false;
    float duration = 0;
    double openTime = 0;

    void Open(const std::string& str, bool timed, float duration);
    void PrepareString(const std::string& str);
    void SetContainerSize();
    // The width a word counts for: its UTF-16 length, less the tag when it holds "</color>".
    static int GetWordLength(std::string_view word);
    // All but the trailing space piece shown: what a reader waits for.
    bool TextComplete() const { return charCount >= static_cast<int>(targetString.size()) - 1; }

    // The box is built shown, so that it wakes with the scene; it hides until it opens.
    void Start() override;
    void Update() override;
    void LateUpdate() override;

protected:
    TextBox(int lineWidth, double openDelay, bool realTime)
        : lineWidth_(lineWidth), openDelay_(openDelay), realTime_(realTime) {}
    // A chance to change the typing before the next piece (the speech box speeds up on a tap).
    virtual void BeforeTyping() {}
    double Now() const;
    float DeltaTime() const;
    void HideNow();

private:
    void Type();
    const int lineWidth_;
    const double openDelay_;
    const bool realTime_;
};

}  // namespace rt
