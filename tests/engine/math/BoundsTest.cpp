/*
 * Checks axis-aligned boxes and 2D rectangles against small hand-worked shapes. The two differ at
 * their borders: a box includes its faces and counts touching as intersecting, while a rectangle
 * leaves out its far edges and does not count touching as overlap. The growth test changes one box
 * step by step, so each expectation depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/Near.h"

namespace {

using engine::Bounds;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using math_testing::ExpectNear;

TEST(BoundsTest, ContainsClosestPointAndDistance) {
    // The arguments are the centre and the full size, so each side reaches half the size from the
    // centre.
    const Bounds box({0, 0, 0}, {2, 4, 6});
    ExpectNear(box.Min(), {-1, -2, -3});
    ExpectNear(box.Max(), {1, 2, 3});
    ExpectNear(box.Size(), {2, 4, 6});
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    EXPECT_TRUE(box.Contains({0, 0, 0}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    ExpectNear(box.ClosestPoint({5, 1, -9}), {1, 1, -3});
    ExpectNear(box.ClosestPoint({0.5f, 1, 2}), {0.5f, 1, 2});
    // The nearest point is (1, 2, 0), so the squared distance is 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(box.SqrDistance({4, 6, 0}), 25.0f);
    EXPECT_FLOAT_EQ(box.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(BoundsTest, GrowsByPointsBoxesAndAmounts) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    // Only the side facing the point moves, and the centre follows to x = 1.
    box.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(box.Min(), {-1, -1, -1});
    ExpectNear(box.Max(), {3, 1, 1});
    ExpectNear(box.center, {1, 0, 0});
    box.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    ExpectNear(box.Max(), {3, 5.5f, 1});
    // The amount is added to the full size, half on each side: 4 + 2, 6.5 + 2 and 2 + 2.
    box.Expand(2);
    ExpectNear(box.Size(), {6, 8.5f, 4});
    box.Expand(Vector3(0, 0, 4));
    ExpectNear(box.Size(), {6, 8.5f, 8});
    box.SetMinMax({0, 0, 0}, {1, 2, 3});
    ExpectNear(box.extents, {0.5f, 1, 1.5f});
    // Moves one corner and keeps the opposite one, so the size changes.
    box.SetMin({-1, 0, 0});
    ExpectNear(box.Max(), {1, 2, 3});
    ExpectNear(box.Min(), {-1, 0, 0});
}

TEST(BoundsTest, IntersectsCountsTouching) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(box.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(box.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(box.Intersects(Bounds({0, 0, -3}, {2, 2, 2})));
}

TEST(BoundsTest, IntersectRay) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float distance;
    };
    // The diagonal ray enters at (-1, -1, 0) after 4 units on each axis. The expected 4 * sqrt(2)
    // = 5.656854 is a true length, so the direction (1, 1, 0) is normalized first.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 1}, true, 4},       {{-5, -5, 0}, {1, 1, 0}, true, 5.656854f},
        {{0, 0, -5}, {0, 0, -1}, false, 0},     // pointing away
        {{0, 3, -5}, {0, 0, 1}, false, 0},      // parallel, outside the slab
        {{0, 1, -5}, {0, 0, 1}, true, 4},       // grazing the top face
        {{0, 0, 0.5f}, {0, 0, 1}, true, -1.5f}, // starting inside: the entry lies behind
    };
    for (const Case& c : cases) {
        float distance = 123;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit)
            << c.origin.x << "," << c.origin.z;
        // The distance is compared only on a hit; no value is required after a miss.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST(RectTest, EdgesAccessorsAndOverlap) {
    Rect rect(1, 2, 4, 6);
    EXPECT_EQ(rect.XMax(), 5.0f);
    EXPECT_EQ(rect.YMax(), 8.0f);
    EXPECT_EQ(rect.Center(), Vector2(3, 5));
    EXPECT_TRUE(rect.Contains({1, 2}));
    // x = 5 is the right edge, which is already outside.
    EXPECT_FALSE(rect.Contains({5, 3}));
    EXPECT_FALSE(rect.Contains({3, 8}));
    // The z of a 3D point is ignored.
    EXPECT_TRUE(rect.Contains(Vector3(3, 3, 99)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), rect);

    EXPECT_TRUE(rect.Overlaps(Rect(4, 7, 5, 5)));
    EXPECT_FALSE(rect.Overlaps(Rect(5, 2, 1, 1)));

    // Moving the left edge keeps the right edge at 5, so the width grows from 4 to 5.
    rect.SetXMin(0);
    EXPECT_EQ(rect.width, 5.0f);
    EXPECT_EQ(rect.XMax(), 5.0f);
    rect.SetYMax(10);
    EXPECT_EQ(rect.height, 8.0f);
    // Centring keeps the size of 5 x 8, so the position becomes minus half of it.
    rect.SetCenter({0, 0});
    EXPECT_EQ(rect.Position(), Vector2(-2.5f, -4));
    EXPECT_EQ(rect.Size(), Vector2(5, 8));
}

} // namespace
