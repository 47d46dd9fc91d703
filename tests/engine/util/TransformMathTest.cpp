/*
 * Checks Mat4 within small tolerances: an inverse undoes translation, rotation and scale together,
 * and a positive turn about z, given in degrees, carries x onto y.
 */
#include <gtest/gtest.h>

#include "engine/util/Mat4.h"

namespace rt {

TEST(Mat4, TrsInverseRoundTripsPoints) {
    // Three different scale factors catch an inverse that handles only uniform scale.
    Mat4 m = Mat4::TRS({1, 2, 3}, {10, 20, 30}, {2, 0.5f, 1.5f});
    Mat4 inv = m.Inverse();
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, -4, 2}, Vec3{-7, 3, 0.5f}}) {
        Vec3 back = inv.MultiplyPoint(m.MultiplyPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
        EXPECT_NEAR(back.z, p.z, 1e-4);
    }
}

TEST(Mat4, RotationAboutZTurnsXTowardsY) {
    Vec3 v = Mat4::Rotation({0, 0, 90}).MultiplyVector({1, 0, 0});
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
}

}  // namespace rt
