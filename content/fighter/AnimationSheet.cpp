#include "content/fighter/AnimationSheet.h"

#include <algorithm>
#include <vector>

#include "content/fighter/FighterSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

constexpr int kMoments = 5;
constexpr int kPerRow = 2;
constexpr int kCellWidth = 150, kCellHeight = 170;
constexpr float kCellUnits = 2.2f;  // world units across a cell
constexpr float kGap = 0.6f;        // extra units between the two animations of a row

// Cells are laid out in one world row; the camera sees exactly one sheet row.
float CellX(int animationInRow, int moment) {
    return (animationInRow * kMoments + moment + 0.5f) * kCellUnits + animationInRow * kGap;
}

void Blit(const Image& src, Image& dst, int top) {
    int rows = std::min(src.height, dst.height - top);
    int width = std::min(src.width, dst.width) * 4;
    for (int y = 0; y < rows; ++y)
        std::copy_n(&src.rgba[static_cast<size_t>(y) * src.width * 4], width,
                    &dst.rgba[(static_cast<size_t>(top + y) * dst.width) * 4]);
}

// A strip under each cell, darker for the later moments, so the timeline reads left to right.
void MarkMoments(Image& img, int top) {
    for (int a = 0; a < kPerRow; ++a)
        for (int m = 0; m < kMoments; ++m) {
            float left = CellX(a, m) - 0.5f * kCellUnits;
            int x0 = static_cast<int>(left / kCellUnits * kCellWidth) + 4;
            int x1 = x0 + static_cast<int>(kCellWidth * (m + 1) / float(kMoments)) - 8;
            for (int y = top + kCellHeight - 6; y < top + kCellHeight - 3; ++y)
                for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
                    uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                    p[0] = 0xBC, p[1] = 0xFF, p[2] = 0x00, p[3] = 0xFF;
                }
        }
}

}  // namespace

bool WriteAnimationSheet(const std::string& pngPath, const std::filesystem::path& assetsDir) {
    auto data = LoadFighterSkeleton(assetsDir);
    if (!data) return false;
    const float rowUnits = CellX(kPerRow - 1, kMoments - 1) + 0.5f * kCellUnits;
    const int width = static_cast<int>(rowUnits / kCellUnits * kCellWidth);
    SdlBackend::Options options;
    options.title = "Railtop animation sheet";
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
    camera.orthographicSize = 0.5f * kCellUnits * kCellHeight / kCellWidth;
    camObject.transform.localPosition = {0.5f * rowUnits, 0.95f, -10};

    std::vector<SkeletonAnimation*> cells;
    for (int a = 0; a < kPerRow; ++a)
        for (int m = 0; m < kMoments; ++m) {
            GameObject& o = world.CreateObject("cell");
            o.transform.localPosition = {CellX(a, m), 0, 0};
            cells.push_back(&o.AddComponent<SkeletonAnimation>(data));
        }

    const auto& anims = data->animations;
    const int rows = static_cast<int>((anims.size() + kPerRow - 1) / kPerRow);
    Image sheet;
    sheet.width = width;
    sheet.height = rows * kCellHeight;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0xFF);
    for (int row = 0; row < rows; ++row) {
        for (int a = 0; a < kPerRow; ++a) {
            size_t index = static_cast<size_t>(row * kPerRow + a);
            for (int m = 0; m < kMoments; ++m) {
                SkeletonAnimation& cell = *cells[a * kMoments + m];
                cell.SetEnabled(index < anims.size());
                if (index >= anims.size()) continue;
                const Animation& anim = anims[index];
                cell.state.SetAnimation(anim.name, false);
                cell.state.Update(anim.duration * m / (kMoments - 1));
                cell.UpdatePose();
            }
        }
        Image shot;
        if (!render.CaptureWorld(camera, shot)) {
            LogError("fighter: the animation sheet could not be captured");
            return false;
        }
        Blit(shot, sheet, row * kCellHeight);
        MarkMoments(sheet, row * kCellHeight);
    }
    if (!WritePng(pngPath, sheet)) return false;
    LogInfo("fighter: animation sheet of ", anims.size(), " animations written to ", pngPath);
    return true;
}

}  // namespace rt
