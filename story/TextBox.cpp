/*
 * Types a string into a box that fades in, grows with its text and fades out. Open cuts the string
 * into pieces and sets isOpen; from then on Update raises the alpha to 1 and only then types,
 * while LateUpdate fits the background and ends a timed box. Closing is just clearing isOpen:
 * Update sees it, fades the box and deactivates its object. Fading and typing both need the
 * canvas.
 */
#include "story/TextBox.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rt {

namespace {

constexpr float kFadeSpeed = 5;
constexpr float kMinBoxSize = 250;

// The byte length of the UTF-8 character starting at text[i] (1 for a stray byte).
size_t CharBytes(std::string_view text, size_t i) {
    // Without the cast a signed char would make lead bytes negative and miss the tests below: 0xE7
    // >> 4 is 0xE, so three bytes.
    const auto b = static_cast<unsigned char>(text[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A character cut off at the end yields just the bytes that are left, so the callers' loops
    // stop exactly at size().
    return i + n <= text.size() ? n : text.size() - i;
}

// Characters counted as UTF-16 units: a four-byte character is a surrogate pair.
int Utf16Length(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); i += CharBytes(text, i)) n += CharBytes(text, i) == 4 ? 2 : 1;
    return n;
}

}  // namespace

int TextBox::GetWordLength(std::string_view word) {
    int length = Utf16Length(word);
    if (word.find(kHighlightClose) != std::string_view::npos) length -= 24;
    return length;
}

void TextBox::PrepareString(const std::string& str) {
    targetString.clear();
    int n = 0;
    size_t start = 0;
    while (true) {
        const size_t space = str.find(' ', start);
        const std::string_view word =
            std::string_view(str).substr(start, space == std::string::npos ? space : space - start);
        // With a width of 100 and n at 95, a 5-unit word stays and a 6-unit one starts a new line.
        // The spaces between words are not counted in n.
        if (GetWordLength(word) + n > lineWidth_) {
            targetString.emplace_back("\n");
            n = 0;
        }
        if (word.find('#') != std::string_view::npos) {
            // The first character (normally the '#') goes; every other one is highlighted alone.
            size_t i = word.empty() ? 0 : CharBytes(word, 0);
            // Each piece carries its own pair of tags, so the text never holds half a tag while it
            // is being typed: "#ab" gives two pieces.
            for (; i < word.size(); i += CharBytes(word, i))
                targetString.push_back(std::string(kHighlightOpen)
                                           .append(word.substr(i, CharBytes(word, i)))
                                           .append(kHighlightClose));
            targetString.emplace_back(" ");
            n += Utf16Length(word) - 1;
        } else {
            for (size_t i = 0; i < word.size(); i += CharBytes(word, i)) {
                targetString.emplace_back(word.substr(i, CharBytes(word, i)));
                if (word[i] == '\n') n = 0;
            }
            targetString.emplace_back(" ");
            n += Utf16Length(word);
        }
        if (space == std::string::npos) break;
        start = space + 1;
    }
}

double TextBox::Now() const { return realTime_ ? world().clock.unscaledTime : world().clock.time; }

float TextBox::DeltaTime() const {
    return realTime_ ? world().clock.unscaledDeltaTime : world().clock.deltaTime;
}

void TextBox::HideNow() { gameObject().SetActive(false); }

void TextBox::Open(const std::string& str, bool isTimed, float seconds) {
    if (isOpen) return;  // a box keeps the text it is showing
    timed = isTimed;
    duration = seconds;
    openTime = Now();
    gameObject().SetActive(false);
    if (textBox) textBox->text.clear();
    PrepareString(str);
    SetContainerSize();
    delay = openDelay_;
    charCount = 0;
    // Overrides the size set just above: the box opens at its smallest and LateUpdate grows it as
    // pieces arrive.
    if (container) container->sizeDelta = {kMinBoxSize, kMinBoxSize};
    if (canvas) canvas->alpha = 0;
    gameObject().SetActive(true);
    isOpen = true;
}

void TextBox::SetContainerSize() {
    if (!container || !textBox) return;
    const auto w = static_cast<float>(static_cast<int>(textBox->PreferredWidth()));
    const auto h = static_cast<float>(static_cast<int>(textBox->PreferredHeight()));
    // Text 100 wide gives 2 * 100 + 180 = 380; below 35 the minimum of 250 holds.
    const Vec2 target{std::max(kMinBoxSize, 2 * w + 180), std::max(kMinBoxSize, 2 * h + 180)};
    const Vec2 d = target - container->sizeDelta;
    if (d.x * d.x + d.y * d.y >= 1e-10f) container->sizeDelta = target;
}

void TextBox::Type() {
    BeforeTyping();
    const double now = Now();
    // At most one piece a frame: with a delay of 0.025 and frames of 1/60 s, every second frame
    // types one.
    if (nextLetterTime < now && charCount < static_cast<int>(targetString.size())) {
        nextLetterTime = now + delay;
        if (textBox) textBox->text += targetString[static_cast<size_t>(charCount)];
        ++charCount;
    }
}

void TextBox::Start() {
    // Open may have come before the first Start; hiding now would undo it.
    if (isOpen) return;
    if (canvas) canvas->alpha = 0;
    HideNow();
}

void TextBox::Update() {
    if (!canvas) return;
    const float step = kFadeSpeed * DeltaTime();
    if (isOpen) {
        if (canvas->alpha < 1) canvas->alpha += step;
        if (canvas->alpha > 1) canvas->alpha = 1;
        if (canvas->alpha == 1) Type();
        return;
    }
    if (canvas->alpha > 0) canvas->alpha -= step;
    if (canvas->alpha < 0) canvas->alpha = 0;
    if (canvas->alpha == 0) HideNow();
}

void TextBox::LateUpdate() {
    if (!isOpen) return;
    SetContainerSize();
    if (timed && Now() > openTime + duration) isOpen = false;
}

}  // namespace rt
