// Filled shapes against outlines the test builds itself: solid well inside, untouched well
// outside, a fading rim on the edge, and the right area overall.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "render_test_support.h"

namespace pomki {
namespace {

using mathf::kPi;

using test::kBlack;
using test::kWhite;

// Draws shapes in white on black and holds the pixels against an outline polygon around the
// origin. Cases pairs each shape with its outline; the ShapeFill tests take one pair at a time,
// render it moved to kCenter, and compare pixel by pixel through SignedDistance or as a whole
// through Area, with tolerances that grow with Perimeter. kCenter is off whole pixels, so edges do
// not line up with the grid. The plain tests at the end cover blending and shapes without area.
const Vec2 kCenter{80.37f, 60.71f};

// The end angle is left out, so arcs can be chained and full turns closed without a repeated
// point, which would give SignedDistance an edge of length zero to divide by. With n = 4 over a
// full turn the points lie at 0, 90, 180 and 270 degrees.
std::vector<Vec2> Arc(Vec2 c, Vec2 r, float from, float to, int n) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({c.x + r.x * std::cos(t), c.y + r.y * std::sin(t)});
    }
    return pts;
}

std::vector<Vec2> RoundedOutline(Vec2 size, float r) {
    const Vec2 in{size.x / 2 - r, size.y / 2 - r};
    std::vector<Vec2> pts;
    // Arc centres in the order of the quarter turns, starting at +x, +y. For the capsule, 110 by
    // 40 with r = 20, in is (35, 0), so the four centres fall together in pairs and the ends
    // become half circles.
    const Vec2 corners[4] = {{in.x, in.y}, {-in.x, in.y}, {-in.x, -in.y}, {in.x, -in.y}};
    for (int q = 0; q < 4; ++q) {
        auto arc = Arc(corners[q], {r, r}, q * kPi / 2, (q + 1) * kPi / 2, 200);
        pts.insert(pts.end(), arc.begin(), arc.end());
    }
    return pts;
}

const Vec2 kLShape[] = {{-30, -30}, {30, -30}, {30, -10}, {-10, -10}, {-10, 30}, {-30, 30}};

struct ShapeCase {
    std::string name;
    Shape shape;
    std::vector<Vec2> reference;  // the true outline, densely, around the origin
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ShapeCase> Cases() {
    std::vector<ShapeCase> cases;
    cases.push_back({"Circle", Circle{{}, 40}, Arc({}, {40, 40}, 0, 2 * kPi, 2000)});
    cases.push_back({"Ellipse", Ellipse{{}, {55, 30}}, Arc({}, {55, 30}, 0, 2 * kPi, 2000)});
    cases.push_back({"Box", Box{{}, {90, 50}}, {{-45, -25}, {45, -25}, {45, 25}, {-45, 25}}});
    cases.push_back({"RoundedBox", RoundedBox{{}, {100, 60}, 18}, RoundedOutline({100, 60}, 18)});
    cases.push_back({"Capsule", Capsule{{}, {110, 40}}, RoundedOutline({110, 40}, 20)});
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float t = kPi / 2 + kPi * static_cast<float>(i) / 5;
        const float r = i % 2 == 0 ? 50.0f : 22.0f;
        star.push_back({r * std::cos(t), r * std::sin(t)});
    }
    cases.push_back({"Star", Star{{}, 5, 50, 22}, star});
    // The heart's curve is its own definition; its dense outline is the reference.
    std::vector<Vec2> heart;
    AppendOutline(Heart{{}, {90, 80}}, 40, heart);
    cases.push_back({"Heart", Heart{{}, {90, 80}}, heart});
    cases.push_back({"ConcaveL", Polygon{kLShape}, {std::begin(kLShape), std::end(kLShape)}});
    return cases;
}

// Distance from p to the outline, negative inside.
float SignedDistance(const std::vector<Vec2>& poly, Vec2 p) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[j], b = poly[i];
        const Vec2 ab = b - a;
        const float t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, Distance(p, a + ab * t));
        // Counts the edges crossed by a ray from p toward larger x; an odd count means inside. The
        // strict test on both ends counts a corner level with p once when the outline passes
        // through it, and skips level edges, so b.y - a.y is not zero here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

// Shoelace sum; the absolute value makes the winding irrelevant. The 90 by 50 box adds 2250 for
// each of its four edges, 9000 in all, and half of that is 4500.
double Area(const std::vector<Vec2>& poly) {
    double sum = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        sum +=
            static_cast<double>(poly[j].x) * poly[i].y - static_cast<double>(poly[i].x) * poly[j].y;
    }
    return std::fabs(sum) / 2;
}

double Perimeter(const std::vector<Vec2>& poly) {
    double sum = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        sum += Distance(poly[j], poly[i]);
    return sum;
}

class ShapeFill : public ::testing::TestWithParam<ShapeCase> {
  protected:
    Image Draw() const {
        return test::Render(160, 120, kBlack, [&](DrawList& list) {
            list.Fill(GetParam().shape, kWhite, Affine::Translate(kCenter));
        });
    }
};

TEST_P(ShapeFill, SolidInsideUntouchedOutsideAndFadingOnTheEdge) {
    const Image image = Draw();
    const auto& ref = GetParam().reference;
    int rim = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Pixel centres, moved into the outline's frame. The drawing only translates, so d is
            // a distance in pixels.
            const Vec2 p = Vec2{x + 0.5f, y + 0.5f} - kCenter;
            const float d = SignedDistance(ref, p);
            const float c = test::Coverage(image.At(x, y), kBlack, kWhite);
            if (d < -1.5f) {
                ASSERT_EQ(image.At(x, y), kWhite) << "inside at " << x << "," << y;
            } else if (d > 2.5f) {
                ASSERT_EQ(image.At(x, y), kBlack) << "outside at " << x << "," << y;
            } else if (d > 1.5f) {
                // Between 1.5 and 2.5 pixels out a faint spill is allowed; within 1.5 of the edge
                // no colour is demanded, only counted for the rim.
                ASSERT_LT(c, 0.3f) << "beyond the rim at " << x << "," << y;
            }
            if (std::fabs(d) < 0.75f && c > 0.1f && c < 0.9f) ++rim;
        }
    }
    // Most of the edge shows partial coverage rather than a hard step.
    EXPECT_GT(rim, Perimeter(ref) * 0.4) << "too few anti-aliased pixels on the edge";
}

TEST_P(ShapeFill, CoversTheAreaOfItsOutline) {
    const Image image = Draw();
    const auto& ref = GetParam().reference;
    // Allows the edge to sit 0.15 pixel off on average: for the box, with a perimeter of 280, that
    // is 42 pixels out of 4500.
    EXPECT_NEAR(test::CoveredArea(image, kBlack, kWhite), Area(ref), 0.15 * Perimeter(ref));
}

TEST_P(ShapeFill, SameEitherWayRound) {
    // Outlines arrive in either winding (a mirrored object flips them); both draw alike.
    const Image plain = Draw();
    const Image mirrored = test::Render(160, 120, kBlack, [&](DrawList& list) {
        list.Fill(GetParam().shape, kWhite, Affine::Translate(kCenter) * Affine::Scale({-1, 1}));
    });
    // Mirroring is exact only for left-right symmetric shapes; compare areas for the rest.
    EXPECT_NEAR(test::CoveredArea(mirrored, kBlack, kWhite),
                test::CoveredArea(plain, kBlack, kWhite), 0.05 * Perimeter(GetParam().reference));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeFill, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ShapeFill, TranslucentFillBlendsOverWhatIsBelow) {
    const Image image = test::Render(40, 40, {0, 0, 200, 255}, [](DrawList& list) {
        list.Fill(Box{{20, 20}, {30, 30}}, Rgba8{255, 0, 0, 128}, Affine::Identity());
    });
    const Rgba8 mid = image.At(20, 20);
    // Red: 255 * 128 / 255 = 128. Blue: 200 * 127 / 255 is about 100.
    EXPECT_NEAR(mid.r, 128, 2);
    EXPECT_NEAR(mid.b, 100, 2);
    EXPECT_EQ(image.At(1, 1), (Rgba8{0, 0, 200, 255}));
}

TEST(ShapeFill, DegenerateShapesDrawNothing) {
    const Vec2 line[] = {{10, 10}, {20, 20}, {30, 30}};
    const Vec2 dot[] = {{5, 5}, {5, 5}, {5, 5}};
    const Image image = test::Render(40, 40, kBlack, [&](DrawList& list) {
        list.Fill(Polygon{line}, kWhite, Affine::Identity());
        list.Fill(Polygon{dot}, kWhite, Affine::Identity());
        list.Fill(Circle{{20, 20}, 0}, kWhite, Affine::Identity());
        // The box has area, but the transform flattens it onto the line y = 0.
        list.Fill(Box{{20, 20}, {10, 10}}, kWhite, Affine::Scale({1, 0}));
    });
    EXPECT_EQ(test::InkBounds(image, kBlack).w, 0);
}

}  // namespace
}  // namespace pomki
