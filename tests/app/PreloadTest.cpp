// Loads started ahead of the window give the first users what loading there would give.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/Preload.h"
#include "content/fighter/FighterSkeleton.h"
#include "content/scene/FighterData.h"
#include "engine/ui/FontLibrary.h"

namespace rt {
namespace {

TEST(Preload, FirstUsersOnOtherThreadsShareWhatOneLoadGives) {
    const std::filesystem::path assets = RAILTOP_ASSETS_DIR;
    std::array<std::shared_ptr<const SkeletonData>, 4> seen;
    std::array<bool, 4> fonts{};
    {
        // Declared before the threads, so it is destroyed after them: the block's end joins the
        // users first, and what they wrote can be read below without a lock.
        const Preload preload(assets);
        std::array<std::jthread, 4> users;
        for (size_t i = 0; i < users.size(); ++i)
            users[i] = std::jthread([&, i] {
                // Each thread writes only its own element, so the users do not race with each
                // other.
                seen[i] = LoadFighterData(assets);
                fonts[i] = FontLibrary::Shared().Available();
            });
    }
    const auto direct = LoadFighterSkeleton(assets);
    ASSERT_NE(direct, nullptr);
    for (size_t i = 0; i < seen.size(); ++i) {
        // Compares pointers, not contents: all users must hold the very same object.
        EXPECT_EQ(seen[i], seen[0]) << "loaded twice";
        EXPECT_EQ(fonts[i], fonts[0]);
    }
    // Four null pointers would have passed the comparison above.
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0]->bones.size(), direct->bones.size());
    EXPECT_EQ(seen[0]->slots.size(), direct->slots.size());
    // An ASSERT, since the loop below indexes both lists by one count.
    ASSERT_EQ(seen[0]->animations.size(), direct->animations.size());
    for (size_t i = 0; i < direct->animations.size(); ++i)
        EXPECT_EQ(seen[0]->animations[i].name, direct->animations[i].name);
    // Holds with or without a usable font, as long as the two answers agree.
    EXPECT_EQ(fonts[0], !FontLibrary::Shared().Path().empty());
}

}  // namespace
}  // namespace rt
