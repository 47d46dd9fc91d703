#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[static_cast<size_t>((y * width + x) * 3)]; }
};

Picture Load(const fs::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// Runs the real game in a window for `frames` frames and returns its last frame.
Picture RunAndCapture(const fs::path& dir, int frames) {
    fs::path png = dir / "shot.png";
    // System display and sound libraries leak at exit; our own code is leak-checked headless.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" RAILTOP_BINARY "' --frames " + std::to_string(frames) +
                      " --screenshot '" + png.string() + "' --data-dir '" + (dir / "save").string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return Load(png);
}

}  // namespace

TEST(Window, TheGameDrawsTheTrainAndItsChineseTexts) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; the test script runs this under xvfb-run";
    fs::path dir = fs::temp_directory_path() / ("railtop-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    Picture shot = RunAndCapture(dir, 90);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    // Not blank: many distinct colours across the frame.
    std::set<int> colours;
    for (int y = 0; y < shot.height; y += 7)
        for (int x = 0; x < shot.width; x += 7) {
            const unsigned char* p = shot.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 40u);

    // The heading's Chinese subtitle under the title (the score line waits for a run): its
    // white glyph pixels stand out from the dark ground behind them.
    int bright = 0;
    for (int y = 490; y < 535; ++y)
        for (int x = 490; x < 790; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++bright;
        }
    EXPECT_GT(bright, 300);
    fs::remove_all(dir);
}
