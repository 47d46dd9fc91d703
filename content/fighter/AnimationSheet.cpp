/*
 * Renders contact sheets of posed fighters into PNG files through a hidden window. The two public
 * functions load the skeleton and a Wardrobe, lay out rows of labelled groups of cells, and pass
 * them to WriteSheet, which poses one pool of fighters row after row and copies each captured row
 * into the sheet. Labels and timeline marks are written straight into the sheet's pixels. Cells
 * only point at animations, weapons and hats, so the skeleton data and the Wardrobe must live
 * until WriteSheet returns.
 */
#include "content/fighter/AnimationSheet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "content/fighter/FighterSkeleton.h"
#include "content/fighter/Wardrobe.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/ui/FontLibrary.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

constexpr int kCellWidth = 150, kCellHeight = 170, kLabelHeight = 22;
constexpr float kCellUnits = 2.2f;  // world units across a cell
// Moments writes out its times for a single blow as a list of five, so a change here needs one
// there too.
constexpr int kMoments = 5;

// The animation must be set, since WriteSheet dereferences it; a null weapon or hat means none.
struct Cell {
    const Animation* animation = nullptr;
    float time = 0;
    const Weapon* weapon = nullptr;
    const Hat* hat = nullptr;
    float progress = -1;  // the moment's place in the animation, 0 to 1; below 0: no mark
    bool blow = false;    // a blow lands at this moment
};

// Cells under one label.
struct Group {
    std::string label;
    std::vector<Cell> cells;
};
using Row = std::vector<Group>;

constexpr int kGroupGap = 40;  // pixels between the groups of a row, when they hold several cells

int GroupWidth(const Group& g) { return static_cast<int>(g.cells.size()) * kCellWidth; }

// Every group of several cells adds a gap after itself, and the one after the last group is taken
// off again. Two groups of five cells give 750 + 40 + 750 = 1540 pixels; ten single cells give
// 1500. WriteSheet steps through the cells by the same rule, so the two must agree.
int RowWidth(const Row& row) {
    int w = 0;
    for (const Group& g : row) w += GroupWidth(g) + (g.cells.size() > 1 ? kGroupGap : 0);
    return row.size() > 0 && row.back().cells.size() > 1 ? w - kGroupGap : w;
}

void Blit(const Image& src, Image& dst, int top) {
    // Rows and columns beyond either image are cut off, so a capture of another size cannot
    // overrun the sheet. The width below is in bytes, four to a pixel.
    const int rows = std::min(src.height, dst.height - top);
    const int width = std::min(src.width, dst.width) * 4;
    for (int y = 0; y < rows; ++y)
        std::copy_n(&src.rgba[static_cast<size_t>(y) * src.width * 4], width,
                    &dst.rgba[(static_cast<size_t>(top + y) * dst.width) * 4]);
}

void Fill(Image& img, int x0, int y0, int x1, int y1, Color c) {
    // The rectangle is clamped to the image and leaves out x1 and y1. Colour parts are expected
    // between 0 and 1, and the pixels become opaque whatever the colour's alpha.
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255), p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255), p[3] = 0xFF;
        }
}

// Dark text blended onto the sheet, its top-left corner at (x, y).
void Write(Image& img, int x, int y, const std::string& text, int pixelSize) {
    TTF_Font* font = FontLibrary::Shared().Font(pixelSize);
    // Without a font the label is left out and the sheet is still made.
    if (!font || text.empty()) return;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{20, 20, 20, 255});
    if (!raw) return;
    // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, which the indexing
    // below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    // Text is clipped at the right and bottom edges only, so x and y must not be negative.
    for (int row = 0; row < s->h && y + row < img.height; ++row) {
        // Rows are stepped by pitch because a surface may pad them beyond four bytes a pixel.
        const auto* src = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
        for (int col = 0; col < s->w && x + col < img.width; ++col) {
            const uint8_t* q = src + col * 4;
            uint8_t* p = &img.rgba[(static_cast<size_t>(y + row) * img.width + x + col) * 4];
            // Ordinary blending by the text's alpha: ink 20 at alpha 128 over white gives (20 *
            // 128 + 255 * 127) / 255 = 137. The sheet's own alpha is left as it is.
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>((q[k] * q[3] + p[k] * (255 - q[3])) / 255);
        }
    }
    SDL_FreeSurface(s);
}

// A strip under the cell as long as the moment is far into the animation; red at a blow.
void MarkMoment(Image& img, int left, int top, const Cell& cell) {
    if (cell.progress < 0) return;
    // A full strip is 142 pixels, and halfway is 71. The floor of 0.05 keeps 7 pixels visible for
    // a moment at time 0.
    const int length = static_cast<int>((kCellWidth - 8) * std::max(0.05f, cell.progress));
    const Color accent = cell.blow ? Color{0.85f, 0.1f, 0.1f, 1} : Color::Hex(0xBCFF00);
    Fill(img, left + 4, top + kCellHeight - 6, left + 4 + length, top + kCellHeight - 2, accent);
}

// Draws the rows into one PNG: a label strip and a strip of posed fighters per row.
bool WriteSheet(const std::string& pngPath, const std::vector<Row>& rows,
                std::shared_ptr<const SkeletonData> data, const char* what) {
    // The widest row and the row with the most cells are found separately, since gaps make them
    // differ: the width sizes the image, the count sizes the pool of fighters.
    int width = 0;
    size_t cellsPerRow = 0;
    for (const Row& row : rows) {
        width = std::max(width, RowWidth(row));
        size_t n = 0;
        for (const Group& g : row) n += g.cells.size();
        cellsPerRow = std::max(cellsPerRow, n);
    }
    if (rows.empty() || width == 0) return false;
    SdlBackend::Options options;
    options.title = "Railtop contact sheet";
    options.width = width;
    options.height = kCellHeight;
    options.hidden = true;
    options.vsync = false;
    auto backend = SdlBackend::Create(options);
    if (!backend) return false;

    World world;
    auto& render = world.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    render.clearColor = Color::Hex(0xD8E6EE);
    GameObject& camObject = world.CreateObject("camera");
    auto& camera = camObject.AddComponent<Camera>();
    camera.orthographic = true;
    // The orthographic size is half the visible height: 0.5 * 2.2 * 170 / 150 is about 1.25 units.
    // Deriving it from the cell's shape keeps the scale the same both ways.
    camera.orthographicSize = 0.5f * kCellUnits * kCellHeight / kCellWidth;
    const float unitsPerPixel = kCellUnits / kCellWidth;
    // Centring the camera on half the width puts world x = 0 at the picture's left edge, so pixel
    // positions turn into world ones by scaling alone. The first cell's centre, at 75 pixels, is x
    // = 1.1.
    camObject.transform.localPosition = {0.5f * width * unitsPerPixel, 0.95f, -10};

    // One fighter for each cell of the fullest row, dressed and posed again for every row.
    std::vector<std::unique_ptr<DressedFighter>> figures;
    for (size_t i = 0; i < cellsPerRow; ++i)
        figures.push_back(std::make_unique<DressedFighter>(world, data, Vec3{}));

    const int rowHeight = kLabelHeight + kCellHeight;
    Image sheet;
    sheet.width = width;
    sheet.height = static_cast<int>(rows.size()) * rowHeight;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0xFF);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = static_cast<int>(r) * rowHeight;
        size_t used = 0;
        int left = 0;
        for (const Group& g : rows[r]) {
            // A single cell has only its own 150 pixels for the label, hence the smaller type.
            Write(sheet, left + 6, top + 3, g.label, g.cells.size() > 1 ? 15 : 11);
            for (const Cell& cell : g.cells) {
                DressedFighter& f = *figures[used++];
                f.SetVisible(true);
                f.Rig().transform().localPosition = {(left + 0.5f * kCellWidth) * unitsPerPixel, 0, 0};
                f.Dress(cell.weapon, cell.hat);
                f.Pose(*cell.animation, cell.time);
                left += kCellWidth;
            }
            if (g.cells.size() > 1) left += kGroupGap;
        }
        // Fighters left over from a fuller row would otherwise appear here in their old poses.
        for (size_t i = used; i < figures.size(); ++i) figures[i]->SetVisible(false);
        Image shot;
        if (!render.CaptureWorld(camera, shot)) {
            LogError("fighter: the ", what, " could not be captured");
            return false;
        }
        Blit(shot, sheet, top + kLabelHeight);
        // The marks need a second walk over the cells, after the copy, which would have painted
        // over them.
        left = 0;
        for (const Group& g : rows[r]) {
            for (const Cell& cell : g.cells) {
                MarkMoment(sheet, left, top + kLabelHeight, cell);
                left += kCellWidth;
            }
            if (g.cells.size() > 1) left += kGroupGap;
        }
    }
    if (!WritePng(pngPath, sheet)) return false;
    LogInfo("fighter: ", what, " of ", rows.size(), " rows written to ", pngPath);
    return true;
}

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The moments a blow lands: an attack's "Hit", a finishing move's blows and its final blow.
std::vector<float> Blows(const Animation& a) {
    std::vector<float> out;
    // The times keep the order of the animation's events.
    for (const EventKey& k : a.events)
        if (k.event.name == "Hit" || k.event.name == "Speed" ||
            (k.event.name == "Fatality" && k.event.intValue == 0))
            out.push_back(k.time);
    return out;
}

// The victim of a finishing move is shown at the blows of the move that strikes him.
std::vector<Cell> Moments(const SkeletonData& data, const Animation& a) {
    std::vector<float> blows = Blows(a);
    // The 6 is the length of "GotHit": the rest of the name is the striker's animation. If there
    // is none, the blows stay empty and the moments are spread evenly.
    if (blows.empty() && EndsWith(a.name, "GotHit"))
        if (const Animation* striker = data.FindAnimation(a.name.substr(0, a.name.size() - 6)))
            blows = Blows(*striker);
    std::vector<float> times;
    if (blows.size() == 1) {
        const float t = blows[0], d = a.duration;
        // Start, halfway to the blow, the blow, 35% of the way from it to the end, and the end. A
        // blow at 0.4 in an animation of length 1 gives 0, 0.2, 0.4, 0.61 and 1.
        times = {0, 0.5f * t, t, t + 0.5f * (d - t) * 0.7f, d};
    } else if (blows.size() >= kMoments) {
        times.assign(blows.begin(), blows.begin() + kMoments);
    } else {
        // Reached with no blow or with two to four: the moments fall at 0, 1/4, 1/2, 3/4 and the
        // whole of the duration.
        for (int m = 0; m < kMoments; ++m) times.push_back(a.duration * m / (kMoments - 1));
    }
    std::vector<Cell> cells;
    for (float t : times) {
        Cell c;
        c.animation = &a;
        c.time = t;
        c.progress = a.duration > 0 ? t / a.duration : 0;
        // Exact comparison works because times chosen from the blows are unchanged copies. An
        // evenly spaced moment is marked only if it equals a blow's time exactly.
        c.blow = std::find(blows.begin(), blows.end(), t) != blows.end();
        cells.push_back(c);
    }
    return cells;
}

// The family whose weapon an animation is drawn with: the category its name starts with. The
// victim has lost his weapon; the shared "Run" of every armed family is shown with a sword.
const Weapon* WeaponFor(const Wardrobe& wardrobe, const std::string& name) {
    if (EndsWith(name, "GotHit")) return nullptr;
    // Among the ids that begin the name, the longest wins, so a family whose id extends another's
    // gets its own animations. With no match the fighter is drawn empty-handed.
    const WeaponCategory* best = name == "Run" ? wardrobe.FindCategory("Sword1h") : nullptr;
    for (const WeaponCategory* c : wardrobe.Categories())
        if (name.rfind(c->id, 0) == 0 && (!best || c->id.size() > best->id.size())) best = c;
    return best ? wardrobe.Sample(*best) : nullptr;
}

}  // namespace

bool WriteAnimationSheet(const std::string& pngPath, const std::filesystem::path& assetsDir) {
    auto data = LoadFighterSkeleton(assetsDir);
    if (!data) return false;
    Wardrobe wardrobe(assetsDir);
    std::vector<Row> rows;
    for (const Animation& a : data->animations) {
        // A new row starts once the last one holds two animations.
        if (rows.empty() || rows.back().size() == 2) rows.emplace_back();
        Group g{a.name, Moments(*data, a)};
        for (Cell& c : g.cells) c.weapon = WeaponFor(wardrobe, a.name);
        rows.back().push_back(std::move(g));
    }
    return WriteSheet(pngPath, rows, data, "animation sheet");
}

bool WriteItemSheet(const std::string& pngPath, const std::filesystem::path& assetsDir) {
    auto data = LoadFighterSkeleton(assetsDir);
    if (!data) return false;
    Wardrobe wardrobe(assetsDir);
    constexpr size_t kPerRow = 10;
    std::vector<Row> rows;
    auto add = [&](const std::string& label, const Animation* pose, const Weapon* weapon, const Hat* hat) {
        // A family without an animation named by its id and "Idle" adds no cells.
        if (!pose) return;
        // A family of 23 weapons takes rows of 10, 10 and 3.
        if (rows.empty() || rows.back().size() == kPerRow) rows.emplace_back();
        Cell c;
        c.animation = pose;
        c.weapon = weapon;
        c.hat = hat;
        rows.back().push_back({label, {c}});
    };
    for (const WeaponCategory* category : wardrobe.Categories()) {
        rows.emplace_back();  // each family starts a row
        for (const Weapon& w : category->weapons)
            add(w.id + " " + w.EnglishName, data->FindAnimation(category->id + "Idle"), &w, nullptr);
    }
    rows.emplace_back();
    for (const Hat* h : wardrobe.Hats()) add(h->id, data->FindAnimation("UnarmedIdle"), nullptr, h);
    // Rows are opened before it is known whether anything goes into them, and an empty one would
    // leave a blank strip on the sheet.
    std::erase_if(rows, [](const Row& r) { return r.empty(); });
    return WriteSheet(pngPath, rows, data, "item sheet");
}

}  // namespace rt
