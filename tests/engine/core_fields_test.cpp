// Field values from content files: vectors, colours, asset references with and without prefix.
#include "core_fixture.h"
#include "engine/Fields.h"
#include "engine/FileLoadContext.h"

namespace coretest {
namespace {

using nlohmann::json;

// Feeds JSON values straight to the field codecs, with no scene in between. Read picks the codec
// by the C++ type of the variable it fills, and the tests then compare both the error text and the
// variable itself. The engine and its temporary assets folder come from CoreTest, so a test that
// reads asset references writes the files they name first.
class FieldsTest : public CoreTest {
protected:
    // Reads one value with codec V; the error text, or "" when it was read.
    template <class V>
    std::string Read(const json& j, V& value) {
        // No test writes probe.json: the value arrives as j, and the path only shows up in the
        // error texts, next to the place "/field".
        engine::FileLoadContext context(assets() / "probe.json", engine().assets());
        engine::FileLoadContext::Place place(context, "field");
        engine::FieldCodec<V>::Read(j, value, context);
        // Only the first error is handed back. failed() is asked before front(), which must not be
        // called on an empty list.
        return context.failed() ? context.errors().front() : "";
    }
};

// Hex 80 is 128 of 255, about 0.502 and not 0.5, so the expected channels are computed the same
// way.
constexpr float k80 = 128.0f / 255.0f;

TEST_F(FieldsTest, ColoursFromArraysAndHexStrings) {
    struct Case {
        json value;
        engine::Color expected;  // unchanged ({1,1,1,1}) when an error is expected
        bool ok;
    };
    const std::vector<Case> cases = {
        {"#ff8000", {1, k80, 0, 1}, true},
        {"#FF800080", {1, k80, 0, k80}, true},
        {json::array({0.25, 0.5, 0.75}), {0.25f, 0.5f, 0.75f, 1}, true},
        {json::array({0, 0, 0, 0.5}), {0, 0, 0, 0.5f}, true},
        {"#ff80", {}, false},
        {"#gg0000", {}, false},
        {"red", {}, false},
        {json::array({1, 2}), {}, false},
        {json::array({1, 2, "3"}), {}, false},
        {3, {}, false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a refused value is compared with a fresh default and not
        // with the colour of the case before.
        engine::Color color;
        const std::string error = Read(c.value, color);
        EXPECT_EQ(error.empty(), c.ok) << c.value.dump() << ": " << error;
        EXPECT_EQ(color, c.expected) << c.value.dump();
        if (!c.ok) {
            EXPECT_NE(error.find("probe.json: /field: "), std::string::npos) << error;
        }
    }
}

TEST_F(FieldsTest, VectorsTakeTheirCountOfNumbers) {
    engine::Vec2 v2;
    EXPECT_EQ(Read(json::array({1, -2.5}), v2), "");
    EXPECT_EQ(v2, (engine::Vec2{1, -2.5f}));
    EXPECT_NE(Read(json::array({1, 2, 3}), v2), "");
    EXPECT_NE(Read(json::array({1}), v2), "");
    engine::Vec3 v3;
    // Two numbers are enough for a Vec3 and leave z at 0, while a Vec2 above refuses both one
    // number and three.
    EXPECT_EQ(Read(json::array({1, 2}), v3), "");
    EXPECT_EQ(v3, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(Read(json::array({1, 2, 3}), v3), "");
    EXPECT_EQ(v3, (engine::Vec3{1, 2, 3}));
    EXPECT_NE(Read(json::array({"1", 2, 3}), v3), "");
}

TEST_F(FieldsTest, AssetReferencesWithOrWithoutTheirPrefix) {
    WriteAsset("Resources/lines.txt", "line one\n");
    WriteAsset("sprites/dot.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)");
    WriteAsset("materials/device.json",
               R"({"name": "device", "mainTexture": "texture:dot.svg", "color": "#00ff00"})");

    engine::TextAssetRef text;
    EXPECT_EQ(Read(json("text:Resources/lines.txt"), text), "");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "line one\n");
    // Without a prefix, the type of the reference decides the kind of asset. A prefix of another
    // kind is refused below, even when the path exists.
    engine::TextAssetRef same;
    EXPECT_EQ(Read(json("Resources/lines.txt"), same), "");
    EXPECT_EQ(same, text) << "loaded once, shared";
    EXPECT_NE(Read(json("sound:Resources/lines.txt"), same).find("expected a text reference"),
              std::string::npos);
    EXPECT_NE(Read(json("text:Resources/none.txt"), same).find("no text 'Resources/none.txt'"),
              std::string::npos);
    EXPECT_NE(Read(json("text:../outside.txt"), same), "");
    // A JSON null is a valid value, not an error: it leaves the reference empty.
    EXPECT_EQ(Read(json(nullptr), same), "");
    EXPECT_FALSE(same);

    engine::SpriteRef sprite;
    EXPECT_EQ(Read(json("sprite:dot.svg"), sprite), "");
    ASSERT_TRUE(sprite);
    // 40 by 20 pixels become 0.4 by 0.2 world units, which is 100 pixels to a unit.
    EXPECT_EQ(sprite->worldSize(), (engine::Vec2{0.4f, 0.2f}));

    engine::MaterialRef material;
    EXPECT_EQ(Read(json("material:device"), material), "");
    ASSERT_TRUE(material);
    // The material file says "texture:dot.svg" and the test read "sprite:dot.svg", yet both lead
    // to the same shared sprite.
    EXPECT_EQ(material->mainTexture, sprite);
    EXPECT_EQ(material->color, (engine::Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace coretest
