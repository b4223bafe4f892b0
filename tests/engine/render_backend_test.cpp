/*
 * Draws small scenes through the SDL render backend and checks the resulting pixels, and in some
 * tests the number of rasters made or the lines logged. A test adds a camera, then sprites, text,
 * interface parts, meshes or an armature, calls Render and reads the frame back with PixelAt in
 * world units or Pixel in screen pixels. The screen is 320x180 and shows 10.8 units of height by
 * default, so one unit is 16.67 px and world (x, y) lands at (160 + 16.67x, 90 - 16.67y). Many
 * checks change a component and render again, so the backend has to notice changes between frames.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "engine/Armature.h"
#include "render_fixture.h"

namespace {

using namespace render_test;
using engine::Color;
using engine::Vec2;

// The colour that shows where nothing is drawn. No channel is at 0 or 255, so it cannot be
// mistaken for one of the pure sprite colours.
const Rgb kBackground{32, 48, 64};
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

TEST_F(RenderFixture, SpritesLandWhereTheCameraSeesThemInSortingOrder) {
    AddCamera();
    // Green is earlier in the hierarchy but sorts above red.
    AddSprite("Green", "green.svg", {-3, 0}, {1, 1}, 1);
    // Red reaches from x = -4 to -2 and Green from -3.5 to -2.5, so a red rim stays visible around
    // the green one for the second probe.
    AddSprite("Red", "red.svg", {-3, 0}, {2, 2}, 0);
    // Same order: the later one in the hierarchy draws on top.
    AddSprite("Blue", "blue.svg", {3, 0}, {2, 2}, 5);
    AddSprite("Red2", "red.svg", {3, 0}, {1, 1}, 5);
    // Children draw after their parent at the same order.
    engine::SpriteRenderer& parent = AddSprite("Parent", "blue.svg", {0, 3}, {2, 2}, 2);
    // The position is a world one, so Child lies in the middle of Parent. Both have order 2, and
    // the hierarchy alone decides.
    AddSprite("Child", "green.svg", {0, 3}, {1, 1}, 2, &parent.gameObject());
    Render();

    struct Probe {
        Vec2 world;
        Rgb expected;
        const char* what;
    };
    const Probe probes[] = {
        {{-3, 0}, kGreen, "higher order on top"},
        {{-3.75f, 0.75f}, kRed, "lower order around it"},
        {{3, 0}, kRed, "later in the hierarchy on top"},
        {{3.75f, -0.75f}, kBlue, "earlier one around it"},
        {{0, 3}, kGreen, "child above parent"},
        {{0.8f, 3.8f}, kBlue, "parent around it"},
        {{0, 0}, kBackground, "background between"},
        {{-5, -5}, kBackground, "background in a corner"},
    };
    for (const Probe& p : probes) {
        // PixelAt rounds a world point to a pixel, so the probes stay well inside their areas, at
        // least a quarter of a unit or 4 px from an edge.
        EXPECT_TRUE(Near(PixelAt(p.world), p.expected))
            << p.what << ": " << PixelAt(p.world) << " instead of " << p.expected;
    }
    // The centre of a 2-unit sprite at x = -3 on a 320x180 screen: (110, 90), 33 px wide.
    EXPECT_EQ(Pixel(110 - 15, 90), kRed);
    // Half of 33 px is about 16.7, so 15 px left of the centre is still sprite and 18 px is not.
    // This pins the scale as well as the place.
    EXPECT_EQ(Pixel(110 - 18, 90), kBackground);
}

TEST_F(RenderFixture, ColourAlphaScaleRotationAndMirroring) {
    AddCamera();
    engine::SpriteRenderer& half = AddSprite("Half", "white.svg", {-6, 3}, {2, 2});
    // Half alpha over the background must give the mean of the two colours, which is worked out as
    // halfGrey below.
    half.color = {1, 1, 1, 0.5f};
    engine::SpriteRenderer& tinted = AddSprite("Tinted", "white.svg", {-3, 3}, {2, 2});
    tinted.color = {0, 0, 1, 1};
    engine::SpriteRenderer& invisible = AddSprite("Invisible", "red.svg", {0, 3}, {2, 2});
    // An alpha of 0 must leave the background as it was, even though the sprite itself is red.
    invisible.color = {1, 1, 1, 0};
    // Native size (1x1 unit) scaled by its object.
    engine::SpriteRenderer& scaled = AddSprite("Scaled", "green.svg", {3, 3}, {0, 0});
    // Three units wide and one high, it covers x 1.5 to 4.5 and y 2.5 to 3.5. The probe (4.3, 3)
    // is therefore green and (3, 3.7) background.
    scaled.transform().SetLocalScale({3, 1, 1});
    // 4x1 turned a quarter: tall, not wide.
    engine::SpriteRenderer& turned = AddSprite("Turned", "blue.svg", {-4, -2}, {4, 1});
    // After the turn it covers x -4.5 to -3.5 and y -4 to 0. The probe at (-5.5, -2) would be blue
    // if the turn were ignored.
    turned.transform().SetRotation(90);
    // Counter-clockwise: the left (red) half turns to the bottom.
    AddSprite("TurnedHalves", "halves.svg", {-7.5f, -2}, {2, 1}).transform().SetRotation(90);
    engine::SpriteRenderer& mirrored = AddSprite("Mirrored", "halves.svg", {2, -2}, {4, 2});
    // The picture is red on the left and green on the right, as the Plain one shows. Mirrored
    // about x = 2, green must appear at x = 1 and red at x = 3.
    mirrored.flipX = true;
    AddSprite("Plain", "halves.svg", {6, -2}, {4, 2});
    Render();

    // Comes to (143, 151, 159). Near allows for the rounding of the blend.
    const Rgb halfGrey{(32 + 255) / 2, (48 + 255) / 2, (64 + 255) / 2};
    EXPECT_TRUE(Near(PixelAt({-6, 3}), halfGrey)) << PixelAt({-6, 3});
    EXPECT_TRUE(Near(PixelAt({-3, 3}), kBlue)) << PixelAt({-3, 3});
    EXPECT_TRUE(Near(PixelAt({0, 3}), kBackground)) << PixelAt({0, 3});
    EXPECT_TRUE(Near(PixelAt({4.3f, 3}), kGreen)) << PixelAt({4.3f, 3});
    EXPECT_TRUE(Near(PixelAt({3, 3.7f}), kBackground)) << PixelAt({3, 3.7f});
    EXPECT_TRUE(Near(PixelAt({-4, -3.5f}), kBlue)) << PixelAt({-4, -3.5f});
    EXPECT_TRUE(Near(PixelAt({-5.5f, -2}), kBackground)) << PixelAt({-5.5f, -2});
    EXPECT_TRUE(Near(PixelAt({-7.5f, -2.5f}), kRed)) << PixelAt({-7.5f, -2.5f});
    // Above the object's centre lies the half that was on the right. A clockwise turn would swap
    // this with the probe before it.
    EXPECT_TRUE(Near(PixelAt({-7.5f, -1.5f}), kGreen)) << PixelAt({-7.5f, -1.5f});
    EXPECT_TRUE(Near(PixelAt({1, -2}), kGreen)) << "mirrored left half " << PixelAt({1, -2});
    EXPECT_TRUE(Near(PixelAt({3, -2}), kRed)) << "mirrored right half " << PixelAt({3, -2});
    EXPECT_TRUE(Near(PixelAt({5, -2}), kRed)) << PixelAt({5, -2});
}

TEST_F(RenderFixture, ASpriteFarLargerThanTheScreenShowsItsOwnPartOfItself) {
    // Quarters of four colours, drawn at twice the screen with their corner off the centre: the
    // raster is kept to the screen's size, so the copy is scaled and cut to the screen.
    WriteSprite("quarters.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                "<rect width=\"100\" height=\"50\" fill=\"#ff0000\"/>"
                "<rect x=\"100\" width=\"100\" height=\"50\" fill=\"#00ff00\"/>"
                "<rect y=\"50\" width=\"100\" height=\"50\" fill=\"#0000ff\"/>"
                "<rect x=\"100\" y=\"50\" width=\"100\" height=\"50\" fill=\"#ffffff\"/>"
                "</svg>");
    AddCamera();
    // The screen shows 19.2 by 10.8 units, so this is twice its size both ways. The centre, where
    // the quarters meet, falls on 160 + 4.8 × 16.67 = 240 and 90 + 2.7 × 16.67 = 135. The sprite
    // spans x -80 to 560 and y -45 to 315 in pixels, so it is cut on all four sides.
    AddSprite("Backfill", "quarters.svg", {4.8f, -2.7f}, {38.4f, 21.6f});
    Render();
    const Rgb kWhite{255, 255, 255};
    struct Probe {
        int x, y;
        Rgb colour;
    };
    // The corner sits at (240, 135); the screen's own corners show each quarter's far part.
    for (const Probe& p : {Probe{236, 131, kRed}, Probe{244, 131, kGreen}, Probe{236, 139, kBlue},
                           Probe{244, 139, kWhite}, Probe{0, 0, kRed}, Probe{319, 0, kGreen},
                           Probe{0, 179, kBlue}, Probe{319, 179, kWhite}}) {
        // The first four probes lie 4 px off the meeting point, far enough for the blur of a
        // scaled raster. They would miss if the cut were wrong by a few pixels, and the corner
        // probes would miss if the sprite did not reach the edges.
        EXPECT_TRUE(Near(Pixel(p.x, p.y), p.colour))
            << p.x << "," << p.y << ": " << Pixel(p.x, p.y);
    }
}

TEST_F(RenderFixture, DisabledAndInactiveRenderersDrawNothing) {
    AddCamera();
    // Switches off the renderer alone, while its object stays active.
    AddSprite("Disabled", "red.svg", {-3, 0}, {2, 2}).SetEnabled(false);
    engine::SpriteRenderer& parent = AddSprite("Parent", "red.svg", {3, 0}, {2, 2});
    AddSprite("Child", "green.svg", {3, 3}, {2, 2}, 0, &parent.gameObject());
    // Switches off the whole object. Child's own renderer stays enabled and must vanish through
    // its parent, which is why it has a place of its own to look at.
    parent.gameObject().SetActive(false);
    Render();
    EXPECT_EQ(PixelAt({-3, 0}), kBackground);
    EXPECT_EQ(PixelAt({3, 0}), kBackground);
    EXPECT_EQ(PixelAt({3, 3}), kBackground);
}

TEST_F(RenderFixture, CameraPositionAndSizeFrameTheWorld) {
    engine::Camera& camera = AddCamera();
    // The size is half the visible height: 2 × 2.7 = 5.4 units on 180 px make 33.3 px per unit.
    camera.orthographicSize = 2.7f;  // twice the zoom
    // With the camera at x = 4 the sprite at x = 4 lands on the screen's centre. A camera whose
    // place was ignored would draw it 133 px further right.
    camera.transform().SetPosition({4, 0, 0});
    AddSprite("Red", "red.svg", {4, 0}, {1, 1});
    Render();
    // One unit is 33 px now, centred on the screen.
    EXPECT_EQ(Pixel(160, 90), kRed);
    // Half the sprite is 16.7 px, so 15 px off in both directions is inside and 19 px is outside.
    EXPECT_EQ(Pixel(160 + 15, 90 - 15), kRed);
    EXPECT_EQ(Pixel(160 + 19, 90), kBackground);
}

// Bright pixels inside a screen box.
int BrightPixels(RenderFixture& f, int x0, int y0, int x1, int y1,
                 Rgb (RenderFixture::*pixel)(int, int)) {
    // The box is half open: x1 and y1 are not counted, so boxes that share an edge count no pixel
    // twice.
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The limit has to let white text through but not pure red, which the check on
            // recoloured text relies on.
            if ((f.*pixel)(x, y).brightness() > 600) {
                ++count;
            }
        }
    }
    return count;
}

class TextRenderTest : public RenderFixture {
protected:
    int Bright(int x0, int y0, int x1, int y1) {
        // The member pointer is formed here because a class derived from the fixture may name its
        // protected members, which a free function may not. It still has the type of a pointer
        // into RenderFixture, so it fits the parameter.
        return BrightPixels(*this, x0, y0, x1, y1, &TextRenderTest::Pixel);
    }
};

TEST_F(TextRenderTest, TextSitsByItsAnchorInItsColour) {
    AddCamera();
    engine::GameObject& o = world().CreateObject("Label");
    auto& text = o.AddComponent<engine::TextMesh>();
    text.text = "HHHH";
    text.characterSize = 1.5f;  // 25 px lines
    text.color = {1, 1, 1, 1};
    text.anchor = engine::TextAnchor::UpperLeft;
    Render();
    // The block hangs right of and below the screen centre.
    EXPECT_GT(Bright(160, 90, 260, 116), 100);
    // The boxes leave 2 px beside and above the anchor for smoothed glyph edges. Together these
    // three cover the area left of, above and below the text.
    EXPECT_EQ(Bright(0, 0, 158, 180), 0);
    EXPECT_EQ(Bright(158, 0, 320, 88), 0);
    EXPECT_EQ(Bright(158, 120, 320, 180), 0);

    // Changing the colour alone must reach the next frame, although the text, its size and its
    // place stay the same.
    text.color = {1, 0, 0, 1};
    Render();
    EXPECT_EQ(Bright(0, 0, 320, 180), 0) << "red text is not white";
    int red = 0;
    // Row 103 runs through the middle of the one line, which covers about 90 to 115, so it crosses
    // the strokes of the letters.
    for (int x = 160; x < 260; ++x) {
        red += Near(Pixel(x, 103), kRed, 20) ? 1 : 0;
    }
    // Smoothed edges are not red enough to count, so a handful of matching pixels is all that is
    // asked for.
    EXPECT_GT(red, 5);
}

TEST_F(TextRenderTest, LineBreaksAndWrappingMakeMoreLines) {
    AddCamera();
    engine::GameObject& o = world().CreateObject("Label");
    auto& text = o.AddComponent<engine::TextMesh>();
    text.characterSize = 1.2f;  // 20 px lines
    text.color = {1, 1, 1, 1};
    text.anchor = engine::TextAnchor::UpperCenter;
    struct Case {
        const char* text;
        float wrapWidth;
        int lines;
    };
    // A width of 0 means no wrapping. In the last case 3 units are 50 px, too narrow at this size
    // for two of the words side by side, so each takes its own line.
    const Case cases[] = {{"HH HH HH", 0, 1}, {"HH\nHH\nHH", 0, 3}, {"HH HH HH", 3, 3}};
    for (const Case& c : cases) {
        text.text = c.text;
        text.wrapWidth = c.wrapWidth;
        Render();
        for (int line = 0; line < 4; ++line) {
            // Looks at 12 px in the middle of each 20 px line, rows 94 to 105 for the first, so
            // that ink from a neighbouring line is not counted. The fourth line must be empty in
            // each case.
            const int top = 90 + line * 20 + 4;
            const bool ink = Bright(100, top, 220, top + 12) > 0;
            EXPECT_EQ(ink, line < c.lines) << c.text << " line " << line;
        }
    }
}

TEST_F(RenderFixture, InterfaceDrawsAboveTheWorldOnTheCanvas) {
    AddCamera();
    // The order of 1000 shows that interface parts lie above the world by kind and not by sorting
    // order.
    AddSprite("World", "green.svg", {0, 0}, {4, 4}, 1000);
    engine::GameObject& panel = world().CreateObject("Panel");
    auto& image = panel.AddComponent<engine::UIImage>();
    image.sprite = engine_->assets().Sprite("red.svg");
    image.size = {2, 2};
    engine::GameObject& button = world().CreateObject("Button");
    button.transform().SetPosition({-6, 0, 0});
    auto& face = button.AddComponent<engine::UIImage>();
    face.sprite = engine_->assets().Sprite("white.svg");
    face.size = {2, 2};
    auto& press = button.AddComponent<engine::UIButton>();
    // A button that cannot be pressed dims its face: 153 is 60 per cent of white's 255. Setting it
    // back must bring the full white in the next frame.
    press.interactable = false;
    Render();
    EXPECT_EQ(Pixel(160, 90), kRed);
    // The panel reaches 16.7 px from the centre and the world sprite 33.3 px, so 25 px below it
    // the sprite shows.
    EXPECT_EQ(Pixel(160, 90 + 25), kGreen);
    // The canvas is 10.8 units high whatever the camera: x = -6 is 100 px left of centre.
    EXPECT_TRUE(Near(Pixel(60, 90), Rgb{153, 153, 153})) << Pixel(60, 90);
    press.interactable = true;
    Render();
    EXPECT_EQ(Pixel(60, 90), (Rgb{255, 255, 255}));
}

TEST_F(RenderFixture, ArmatureSlotsFollowTheirBonesInSlotOrder) {
    AddCamera();
    auto data = std::make_shared<engine::ArmatureData>();
    // Each bone names its parent by index, with -1 for none. The arm's joint is one unit right of
    // the root and turned by 90 degrees.
    data->bones = {{"root", -1, {0, 0}, 0, {1, 1}}, {"arm", 0, {1, 0}, 90, {1, 1}}};
    const auto sprite = [this](const char* file) { return engine_->assets().Sprite(file); };
    // File order puts the cover last; its slot order puts it under the body.
    data->slots = {{"body", 0, sprite("red.svg"), {0, 0}, 0, 0},
                   {"hand", 1, sprite("green.svg"), {1, 0}, 0, 1},
                   {"cover", 0, sprite("blue.svg"), {0, 0}, 0, -1}};
    engine::GameObject& o = world().CreateObject("Figure");
    o.transform().SetPosition({3, 0, 0});
    o.AddComponent<engine::Armature>().armature = data;
    Render();
    // Body and cover sit on the same bone at the same place. Red here means that the cover's order
    // of -1 counted and not its later position in the list.
    EXPECT_EQ(PixelAt({3, 0}), kRed);
    // The hand's offset turns with its bone: one unit up from the arm's joint.
    EXPECT_EQ(PixelAt({4, 1}), kGreen);
    // With the object at x = 3 the joint is at (4, 0). The hand would be here, at (5, 0), if its
    // offset of (1, 0) were not turned with the bone.
    EXPECT_EQ(PixelAt({5, 0}), kBackground);
}

TEST_F(RenderFixture, MeshMaterialCopyLeavesTheSharedOneAlone) {
    AddCamera();
    auto shared = std::make_shared<engine::Material>();
    shared->mainTexture = engine_->assets().Texture("red.svg");
    engine::MeshRenderer* meshes[2];
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& o = world().CreateObject("Mesh" + std::to_string(i));
        o.transform().SetPosition({i == 0 ? -3.0f : 3.0f, 0, 0});
        meshes[i] = &o.AddComponent<engine::MeshRenderer>();
        meshes[i]->sharedMaterial = shared;
        meshes[i]->size = {2, 2};
    }
    // Asking for material() gives this mesh a copy of its own, so the new texture must show on the
    // right mesh alone.
    meshes[1]->material().mainTexture = engine_->assets().Texture("green.svg");
    Render();
    EXPECT_EQ(PixelAt({-3, 0}), kRed);
    EXPECT_EQ(PixelAt({3, 0}), kGreen);
    EXPECT_EQ(shared->mainTexture->path, "red.svg");
    // A mesh that never asked for its own material goes on using the shared object itself, not an
    // equal copy.
    EXPECT_EQ(meshes[0]->activeMaterial(), shared.get());
    // The copy is taken once.
    engine::Material* own = &meshes[1]->material();
    // A fresh copy on each call would lose earlier changes and leave the first pointer out of use.
    EXPECT_EQ(&meshes[1]->material(), own);
    // Changing the shared material changes every object still sharing it.
    shared->color = {0, 0, 1, 1};
    // The white texture tinted blue gives blue on the left mesh. The right one has left the shared
    // material and must stay green.
    shared->mainTexture = engine_->assets().Texture("white.svg");
    Render();
    EXPECT_EQ(PixelAt({-3, 0}), kBlue);
    EXPECT_EQ(PixelAt({3, 0}), kGreen);
}

TEST_F(RenderFixture, RastersAreMadeOnceAndKeptOverFrames) {
    AddCamera();
    engine::SpriteRenderer& sprite = AddSprite("Red", "red.svg", {0, 0}, {2, 2});
    engine::GameObject& label = world().CreateObject("Label");
    auto& text = label.AddComponent<engine::TextMesh>();
    text.text = "1234";
    for (int frame = 0; frame < 120; ++frame) {
        // Green switches between 0 and 1 from frame to frame. If the colour were part of the key,
        // a second raster would be counted.
        text.color = {1, float(frame % 2), 1, 1};  // colour is not part of a text's key
        Render();
    }
    // The counts run from the start of the backend, so 1 means the first frame made the raster and
    // the other 119 used it again.
    auto stats = backend()->stats();
    EXPECT_EQ(stats.spriteRasterizations, 1);
    EXPECT_EQ(stats.textRasterizations, 1);

    // A pulse of a few per cent settles on a few rasters, then costs none.
    for (int frame = 0; frame < 240; ++frame) {
        // The scale climbs from 1.0 to about 1.098 within 60 frames and then starts over, so 240
        // frames are four whole pulses.
        const float s = 1.0f + 0.1f * float(frame % 60) / 60.0f;
        sprite.transform().SetLocalScale({s, s, 1});
        label.transform().SetLocalScale({s, s, 1});
        Render();
    }
    stats = backend()->stats();
    // The limits include the raster of the still frames before. A raster for each new scale would
    // give up to 60.
    EXPECT_LE(stats.spriteRasterizations, 3);
    EXPECT_LE(stats.textRasterizations, 4);
    const auto settled = stats;
    // The same pulse twice more, with scales that have all been seen before, so neither count may
    // rise.
    for (int frame = 0; frame < 120; ++frame) {
        const float s = 1.0f + 0.1f * float(frame % 60) / 60.0f;
        sprite.transform().SetLocalScale({s, s, 1});
        label.transform().SetLocalScale({s, s, 1});
        Render();
    }
    EXPECT_EQ(backend()->stats().spriteRasterizations, settled.spriteRasterizations);
    EXPECT_EQ(backend()->stats().textRasterizations, settled.textRasterizations);

    // A new screen size needs new rasters.
    engine_->renderer().Resize(640, 360);
    Render();
    // One sprite at twice the pixel size needs exactly one more raster; those made for the small
    // screen no longer fit.
    EXPECT_EQ(backend()->stats().spriteRasterizations, settled.spriteRasterizations + 1);
}

// A picture whose every pixel is opaque is kept in the screen's format and copied without
// blending; one with any see-through pixel blends as before.
TEST_F(RenderFixture, OpacityIsFoundWhenARasterIsMade) {
    // The disc touches the edges of its picture but leaves the corners see-through, so most of it
    // is opaque and it still must not count as such.
    WriteSprite("disc.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#ff0000\"/></svg>");
    // The argument ends the fill attribute early and opens fill-opacity, whose closing quote comes
    // from SquareSvg. The result is a square at 99 per cent, about 252 of 255, so that nearly
    // opaque must still count as see-through.
    WriteSprite("glass.svg", SquareSvg("#ff0000\" fill-opacity=\"0.99"));
    // A cache of its own, apart from the backend's, so the screen format can be set here whatever
    // the backend uses.
    engine::sdl::SpriteCache cache(backend()->renderer(), dir_ / "sprites", engine_->log(),
                                   engine::sdl::Rasterizing::OnDraw, SDL_PIXELFORMAT_RGB888);
    const struct {
        const char* sprite;
        bool opaque;
    } cases[] = {{"red.svg", true}, {"disc.svg", false}, {"glass.svg", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        SDL_Texture* texture = cache.Get(*engine_->assets().Sprite(c.sprite), 50, 50);
        ASSERT_NE(texture, nullptr);
        // IsOpaque needs nothing but the texture, so what was found when the raster was made can
        // be asked for later.
        EXPECT_EQ(engine::sdl::SpriteCache::IsOpaque(texture), c.opaque);
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        // RGB888 has no alpha channel, so a see-through picture kept in it would lose its
        // transparency. The format must match exactly when the picture is opaque.
        EXPECT_EQ(format == SDL_PIXELFORMAT_RGB888, c.opaque) << SDL_GetPixelFormatName(format);
    }
}

TEST_F(RenderFixture, ScreenshotIsTheLastFrame) {
    AddCamera();
    AddSprite("Red", "red.svg", {0, 0}, {2, 2});
    Render();
    const fs::path file = dir_ / "shot.png";
    ASSERT_TRUE(engine_->renderer().SavePng(file));
    // IMG_Load gives null when the file cannot be read, which the next check stops on before the
    // size is looked at.
    engine::sdl::UniqueSurface shot(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, kWidth);
    EXPECT_EQ(shot->h, kHeight);
    std::uint8_t r, g, b;
    // A PNG may load as 24-bit or 32-bit pixels. Converting to a 32-bit format first makes the
    // indexing by whole words below valid in either case.
    engine::sdl::UniqueSurface rgb(
        SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // Row 90 and column 160 are the screen's centre, where the red sprite was drawn.
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + 90 * rgb->pitch;
    SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[160], rgb->format, &r, &g, &b);
    EXPECT_EQ((Rgb{r, g, b}), kRed);
}

TEST_F(RenderFixture, MissingSpriteIsLoggedOnceAndSkipped) {
    AddCamera();
    // Made by hand instead of through the assets, so nothing looks for the file before the
    // renderer does. The native size gives the sprite an extent to be drawn at.
    auto image = std::make_shared<engine::Image>();
    image->path = "nowhere.svg";
    image->nativeWidth = image->nativeHeight = 100;
    engine::GameObject& o = world().CreateObject("Ghost");
    o.AddComponent<engine::SpriteRenderer>().sprite = image;
    // Drops what was logged during the set-up, so that the count covers the three frames alone.
    engine_->log().TakeLines();
    for (int i = 0; i < 3; ++i) {
        Render();
    }
    int mentions = 0;
    for (const std::string& line : engine_->log().TakeLines()) {
        mentions += line.find("nowhere.svg") != std::string::npos ? 1 : 0;
    }
    // The failure has to be remembered from the first frame on. Trying again each time would log
    // three lines here, and one per frame in a running game.
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(PixelAt({0, 0}), kBackground);
}

}  // namespace
