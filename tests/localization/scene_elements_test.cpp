// The seven localized scene elements on one fixture scene, for the languages whose rules
// differ: German (English), Ukrainian (Russian pictures, English table), Belarusian (English,
// but the Russian loading text) and Russian.

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Render.h"
#include "localization/Localization.h"
#include "shell/EngineFixture.h"

namespace {

using shelltest::json;

// The keys of extra are merged in last at the top level, beside name and components. That is how a
// caller adds "children" or "active"; a "name" or "components" in extra would replace the one
// given.
json Object(const std::string& name, json components, json extra = json::object()) {
    json o = {{"name", name}, {"components", std::move(components)}};
    o.update(extra);
    return o;
}

struct Expected {
    const char* language;
    const char* picture;      // SwapTheSprite
    const char* words;        // SwapTheText
    const char* signTexture;  // SwapTheTexture; its twin always keeps "ru.svg"
    bool englishOnlyShown;    // DisableScript
    // The scene sets 0.8 on the source, so 0.8 means left alone and 0 means silenced.
    float voiceVolume;        // DiasableReverse
    const char* voiceClip;    // DiasableReverse with an English recording
    const char* playLabel;    // LocalizeCurrentButton
    const char* loading;      // LoadingPanel
};

// The scene is written in Russian, so the Russian row mostly expects the scene's own values.
// Ukrainian and Belarusian are the mixed rows: Ukrainian keeps the Russian pictures but takes its
// label from the English table, while Belarusian looks English except for its loading text.
const Expected kCases[] = {
    {"German", "en.svg", "Hello", "en.svg", true, 0.0f, "sounds/voice_en.wav", "Play",
     "Loading..."},
    {"Ukrainian", "ru.svg", "Привет", "ru.svg", false, 0.8f, "sounds/voice.wav", "Play",
     "Загрузка..."},
    {"Belarusian", "en.svg", "Hello", "en.svg", true, 0.0f, "sounds/voice_en.wav", "Play",
     "Загрузка..."},
    {"Russian", "ru.svg", "Привет", "ru.svg", false, 0.8f, "sounds/voice.wav", "Играть!",
     "Загрузка..."},
    {"English", "en.svg", "Hello", "en.svg", true, 0.0f, "sounds/voice_en.wav", "Play",
     "Loading..."},
};

class SceneElementsTest : public shelltest::EngineTest {
protected:
    // Both pictures have the same content because the tests compare paths, not pixels. Only
    // English and Russian tables are written, so the labels of the other languages come from the
    // English one. The Russian entry ends in "!" while the scene's own label does not, which tells
    // a label taken from the table from one that was never touched.
    void WriteContent() {
        const std::string svg =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"></svg>)";
        WriteAsset("sprites/ru.svg", svg);
        WriteAsset("sprites/en.svg", svg);
        WriteAsset("materials/sign.json", R"({"name": "sign", "mainTexture": "texture:ru.svg"})");
        WriteSound("voice");
        WriteSound("voice_en");
        WriteAsset("Resources/Localization/English.xml",
                   R"(<r><menu name="PlayLabel">Play</menu></r>)");
        WriteAsset("Resources/Localization/Russian.xml",
                   R"(<r><menu name="PlayLabel">Играть!</menu></r>)");
    }

    json Scene() {
        // Sign and Twin both name this one material, and only Sign carries the swapping component.
        const json mesh = {{"type", "MeshRenderer"}, {"material", "material:sign"}};
        return json::array({
            Object("Picture", {{{"type", "SpriteRenderer"}, {"sprite", "sprite:ru.svg"}},
                               {{"type", "SwapTheSprite"}, {"sprite", "sprite:en.svg"}}}),
            Object("Words", {{{"type", "TextMesh"}, {"text", "Привет"}},
                             {{"type", "SwapTheText"}, {"text", "Hello"}}}),
            Object("Sign", {mesh, {{"type", "SwapTheTexture"}, {"texture", "texture:en.svg"}}}),
            Object("Twin", {mesh}),
            Object("EnglishOnly", {{{"type", "DisableScript"}}}),
            Object(
                "Voice",
                {{{"type", "DiasableReverse"}},
                 {{"type", "AudioSource"}, {"clip", "sound:sounds/voice.wav"}, {"volume", 0.8}}}),
            Object("VoiceWithEnglish",
                   {{{"type", "DiasableReverse"}, {"englishClip", "sound:sounds/voice_en.wav"}},
                    {{"type", "AudioSource"},
                     {"clip", "sound:sounds/voice.wav"},
                     {"volume", 0.8},
                     {"playOnAwake", true}}}),
            Object("PlayLabel", {{{"type", "TextMesh"}, {"text", "Играть"}},
                                 {{"type", "LocalizeCurrentButton"}}}),
            Object("NoLabel",
                   {{{"type", "TextMesh"}, {"text", "Нет"}}, {{"type", "LocalizeCurrentButton"}}}),
            Object("Loading", {{{"type", "LoadingPanel"}, {"loadingText", "Loading/LoadingText"}}},
                   {{"children", json::array({Object("LoadingText",
                                                     {{{"type", "UIText"}, {"text", "..."}}})})}}),
        });
    }
};

TEST_F(SceneElementsTest, EachLanguageGetsItsPicturesTextsAndSounds) {
    WriteContent();
    // Each language gets a newly started engine and a newly loaded scene, so no swap made for one
    // row can reach the next.
    for (const Expected& e : kCases) {
        SCOPED_TRACE(e.language);
        StartEngine(e.language);
        // The tables are loaded before the scene because LocalizeCurrentButton takes its text from
        // them. A failure here would make the label checks meaningless, so it ends the test.
        ASSERT_FALSE(GameStats::Localization::LoadLanguage(engine().services()));
        LoadObjects(Scene());
        // The two that act at creation have acted already; the others act at their start.
        EXPECT_EQ(Get<engine::UIText>("Loading/LoadingText").text, e.loading);
        // Voice has no English clip, so outside the Russian group it can only be muted. In the
        // German row 0.8 becomes 0.
        EXPECT_FLOAT_EQ(Get<engine::AudioSource>("Voice").volume, e.voiceVolume);
        const auto& withEnglish = Get<engine::AudioSource>("VoiceWithEnglish");
        // With an English recording the clip is exchanged and the volume stays at 0.8 in every
        // row.
        EXPECT_FLOAT_EQ(withEnglish.volume, 0.8f);
        // The clip is dereferenced on the next line, so a missing one must stop the test here.
        ASSERT_TRUE(withEnglish.clip);
        EXPECT_EQ(withEnglish.clip->path, e.voiceClip);
        EXPECT_TRUE(withEnglish.isPlaying()) << "plays on awake in either language";
        // This runs the starts of the remaining elements. The checks above must stay before it, or
        // they would no longer show that the loading text and the sound were settled at creation.
        Frames();
        EXPECT_EQ(Get<engine::SpriteRenderer>("Picture").sprite->path, e.picture);
        EXPECT_EQ(Get<engine::TextMesh>("Words").text, e.words);
        EXPECT_EQ(Get<engine::MeshRenderer>("Sign").activeMaterial()->mainTexture->path,
                  e.signTexture);
        // The twin keeps the Russian texture even when Sign has changed to "en.svg". Writing the
        // new texture into the shared material would change both objects and fail here.
        EXPECT_EQ(Get<engine::MeshRenderer>("Twin").activeMaterial()->mainTexture->path, "ru.svg");
        EXPECT_EQ(Find("EnglishOnly").activeSelf(), e.englishOnlyShown);
        EXPECT_EQ(Get<engine::TextMesh>("PlayLabel").text, e.playLabel);
        // The tables have an entry for PlayLabel but none for NoLabel, so this text must stay as
        // it was and not turn empty.
        EXPECT_EQ(Get<engine::TextMesh>("NoLabel").text, "Нет");
    }
}

// The panel is loaded inactive, with one text that carries its own translation and one label that
// needs the menu table, so both kinds are checked on a late showing.
TEST_F(SceneElementsTest, AHiddenPanelShownDuringPlayIsInEnglishFromItsFirstFrame) {
    WriteContent();
    StartEngine("German");
    ASSERT_FALSE(GameStats::Localization::LoadLanguage(engine().services()));
    LoadObjects(json::array(
        {Object("Panel", json::array(),
                {{"active", false},
                 {"children",
                  json::array({Object("Words", {{{"type", "TextMesh"}, {"text", "Привет"}},
                                                {{"type", "SwapTheText"}, {"text", "Hello"}}}),
                               Object("PlayLabel", {{{"type", "TextMesh"}, {"text", "Играть"}},
                                                    {{"type", "LocalizeCurrentButton"}}})})}})}));
    // Frames pass while the panel is hidden, so the scene is already in play when it appears.
    Frames(2);
    Find("Panel").SetActive(true);  // as game code does mid-frame; drawn before any Start
    // No frame is run between SetActive and these checks. Adding one would let the starts do the
    // work and hide a text that showed in Russian for one frame.
    EXPECT_EQ(Get<engine::TextMesh>("Panel/Words").text, "Hello");
    EXPECT_EQ(Get<engine::TextMesh>("Panel/PlayLabel").text, "Play");
}

// The key hint and its touch form: each hidden before its first frame where it does not belong
// (keys where the host reports no keyboard: a phone, a browser driven by a finger; the touch
// form where there is one).
TEST_F(SceneElementsTest, TheKeyHintShowsOnlyWhereThereIsAKeyboardAndItsTouchFormElsewhere) {
    for (const bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "touch only");
        StartEngine("English");
        // The keyboard setting goes in before the objects are loaded, since the hints have to know
        // it before their first frame.
        engine().platform().SetHasKeyboard(keyboard);
        LoadObjects(json::array({Object("KeysHint", {{{"type", "TextMesh"}, {"text", "Keys"}},
                                                     {{"type", "KeyboardOnly"}}}),
                                 Object("TouchHint", {{{"type", "TextMesh"}, {"text", "Taps"}},
                                                      {{"type", "TouchOnly"}}})}));
        // The first pass looks before any frame has run and the second after one, so a hint that
        // is hidden late or comes back fails. Exactly one of the two is active in each pass.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(Find("KeysHint").activeSelf(), keyboard);
            EXPECT_EQ(Find("TouchHint").activeSelf(), !keyboard);
            Frames();
        }
    }
}

// The object has no sprite, text, mesh or audio source, and its LoadingPanel names no text. Each
// component must put up with its target being absent, at creation and during the two frames.
TEST_F(SceneElementsTest, ElementsWithoutWhatTheyChangeAreLeftAlone) {
    WriteContent();
    StartEngine("German");
    LoadObjects(json::array({
        Object("Bare", {{{"type", "SwapTheSprite"}, {"sprite", "sprite:en.svg"}},
                        {{"type", "SwapTheText"}, {"text", "Hello"}},
                        {{"type", "SwapTheTexture"}, {"texture", "texture:en.svg"}},
                        {{"type", "LocalizeCurrentButton"}},
                        {{"type", "DiasableReverse"}},
                        {{"type", "LoadingPanel"}}}),
    }));
    Frames(2);
    EXPECT_TRUE(Find("Bare").activeSelf());
    // Before any table is loaded a label keeps its text too.
    GameStats::Localization::Of(engine().services()).menu.clear();
    LoadObjects(json::array({Object("PlayLabel", {{{"type", "TextMesh"}, {"text", "Играть"}},
                                                  {{"type", "LocalizeCurrentButton"}}})}));
    Frames();
    EXPECT_EQ(Get<engine::TextMesh>("PlayLabel").text, "Играть");
}

}  // namespace
