/*
 * Draws a scene, changes it, draws it again and compares that frame with one the backend was
 * forced to draw in full. A table holds the changes; each runs on a newly built scene, so no case
 * inherits another's state. The backend's counter of partial frames shows which way the second
 * frame was drawn, since equal pictures alone would not prove that the shortcut was taken.
 */
#include <cstring>
#include <functional>
#include <vector>

#include "render_fixture.h"

namespace {

using engine::Vec2;
using render_test::RenderFixture;

// A frame drawn again only where it changed must be the frame drawn whole, byte for byte: the
// window shows the one, screenshots the other.
class PartRedrawTest : public RenderFixture {
protected:
    // Returns a copy, because the next Render draws over the surface. Whole rows are taken, with
    // any padding the pitch includes.
    std::vector<std::uint8_t> Frame() {
        const SDL_Surface* s = backend()->surface();
        const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
        return {bytes, bytes + std::size_t(s->pitch) * std::size_t(s->h)};
    }
    // A running total, so a test compares its values before and after a frame.
    long PartFrames() { return backend()->stats().partFrames; }
    // Pixels that differ, for the message.
    static long Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        long n = 0;
        // Steps one four-byte pixel at a time; both frames must have the same size, which the test
        // asserts first.
        for (std::size_t i = 0; i < a.size(); i += 4) {
            n += std::memcmp(&a[i], &b[i], 4) != 0;
        }
        return n;
    }
};

TEST_F(PartRedrawTest, AChangeDrawnWhereItChangedIsTheFrameDrawnWhole) {
    struct Case {
        const char* what;
        bool backdrop;  // an opaque picture over the whole screen under everything
        bool part;      // expected drawn in part
        std::function<void(PartRedrawTest&)> change;
    };
    // Who is where: `a` with `below` under it and the half-clear `above` over it, `b` far off,
    // `turned` and `mirrored` beside `a`, and `strip`, wider than the screen, so drawn scaled.
    struct Scene {
        engine::SpriteRenderer *a, *below, *above, *b, *turned, *mirrored, *strip, *nearStrip;
    };
    // The changes below capture this by reference, so they see the pointers that the loop fills in
    // later for each case.
    Scene scene{};
    // Moving an item dirties both its old and its new place. In the last case a box round both
    // spans x from -6 to 9.5 and y from -5.3 to 3, about 62% of the 19.2 by 10.8 units on screen,
    // hence no partial frame. In the cutting case the item's left edge reaches -6.6, inside the
    // turned sprite, whose bounds end near -6.1.
    const Case cases[] = {
        {"an item moves", false, true,
         [&](auto&) {
             scene.a->transform().SetPosition({-4.7f, 2.1f, 0});
         }},
        {"an item's tint", false, true,
         [&](auto&) {
             scene.a->color = {1, 0.5f, 0.25f, 1};
         }},
        {"an item hidden", false, true, [&](auto&) { scene.a->gameObject().SetActive(false); }},
        {"two distant items", false, true,
         [&](auto&) {
             scene.a->color = {0.5f, 1, 1, 1};
             scene.b->color = {1, 1, 0.5f, 0.75f};
         }},
        {"the item under others", false, true,
         [&](auto&) {
             scene.below->transform().SetPosition({-5.2f, 1.7f, 0});
         }},
        {"the half-clear item over others", false, true,
         [&](auto&) {
             scene.above->color = {1, 1, 1, 0.25f};
         }},
        {"beside a scaled copy: the area takes it in", false, true,
         [&](auto&) {
             scene.nearStrip->color = {1, 1, 1, 0.5f};
         }},
        {"cutting turned and mirrored copies", false, true,
         [&](auto&) {
             scene.a->transform().SetPosition({-5.6f, 2.4f, 0});
         }},
        {"over an opaque backdrop", true, true,
         [&](auto&) {
             scene.a->transform().SetPosition({-4.6f, 1.8f, 0});
         }},
        {"over an opaque backdrop, turned", true, true,
         [&](auto&) { scene.turned->transform().SetRotation(40); }},
        {"most of the screen: drawn whole", false, false,
         [&](auto&) {
             scene.a->transform().SetPosition({8.5f, -4.3f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the engine that the fixture or the previous case made. The old scene pointers
        // are dead from here until they are assigned again below.
        TearDown();
        SetUp();
        AddCamera();
        if (c.backdrop) {
            WriteSprite("backdrop.svg",
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"180\">"
                        "<rect width=\"320\" height=\"180\" fill=\"#806040\"/></svg>");
            // Covers the view exactly: 180 pixels at 16.67 per unit are 10.8 units, and 320 are
            // 19.2. Order -20 puts it beneath the strip at -10.
            AddSprite("Backdrop", "backdrop.svg", {0, 0}, {19.2f, 10.8f}, -20);
        }
        // At 25 units it reaches from -12.5 to 12.5, past both screen edges at 9.6. Its top at
        // -3.2 overlaps NearStrip, which starts at -4, so redrawing that one touches the strip
        // too.
        scene.strip = &AddSprite("Strip", "halves.svg", {0, -4.2f}, {25, 2}, -10);
        scene.strip->color = {1, 1, 1, 0.75f};
        scene.nearStrip = &AddSprite("NearStrip", "blue.svg", {-2, -3.5f}, {1, 1}, -5);
        scene.below = &AddSprite("Below", "white.svg", {-5.5f, 1.5f}, {2, 2}, -1);
        scene.a = &AddSprite("A", "red.svg", {-5, 2}, {2, 2});
        scene.above = &AddSprite("Above", "blue.svg", {-4.5f, 2.5f}, {2, 2}, 2);
        scene.above->color = {1, 1, 1, 0.5f};
        scene.b = &AddSprite("B", "green.svg", {5, -1}, {2, 2});
        scene.turned = &AddSprite("Turned", "halves.svg", {-7.2f, 3}, {2, 1}, 1);
        scene.turned->transform().SetRotation(25);
        scene.mirrored = &AddSprite("Mirrored", "halves.svg", {-3, 3.4f}, {2, 1}, 1);
        scene.mirrored->flipX = true;
        // The first frame gives the backend something to compare with; the counter is read after
        // it so that only the changed frame is counted.
        Render();
        const long partBefore = PartFrames();

        c.change(*this);
        Render();
        const std::vector<std::uint8_t> part = Frame();
        EXPECT_EQ(PartFrames() - partBefore, c.part ? 1 : 0);
        // Nothing in the scene changes between the two frames, so without this the second would
        // not be a full redraw to check against.
        backend()->Invalidate();
        Render();
        const std::vector<std::uint8_t> whole = Frame();
        ASSERT_EQ(part.size(), whole.size());
        EXPECT_TRUE(part == whole) << Differing(part, whole) << " pixels differ";
    }
}

}  // namespace
