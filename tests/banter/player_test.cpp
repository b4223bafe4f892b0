/*
 * Checks the phrase player inside a booted game: its clips against the voice tables, its lifetime
 * across scenes, the exact matching of text, and overlapping requests. A test boots a scene
 * through the fixture before it asks PhrasePlayer::Instance for the player, then reads the outcome
 * from the clip starts recorded in audio_. That record builds up between calls, so tests clear it
 * before making the requests they count.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "banter/VoiceMap.h"
#include "banter_fixture.h"

namespace banter_test {
namespace {

using banter::PhrasePlayer;

class PlayerTest : public BanterTest {};

TEST_F(PlayerTest, TemplateClipsFollowTheVoiceMap) {
    BootIn("Workshop");  // the director's start creates the player from the template
    engine::GameObject* object = engine().world().Find("PhrasePlayer");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform().position(), (engine::Vec3{0, 0, 0}));
    PhrasePlayer* player = object->GetComponent<PhrasePlayer>();
    ASSERT_NE(player, nullptr);
    // The player found by object name, the one Instance returns and the one the director holds
    // must be one and the same.
    EXPECT_EQ(PhrasePlayer::Instance(engine().services()), player);
    EXPECT_EQ(director().phrasePlayer.get(), player);
    EXPECT_TRUE(player->audioSource);

    struct Speaker {
        const std::vector<engine::AudioClipRef>& clips;
        std::span<const banter::VoiceEntry> entries;
        std::size_t slots;
        // A plain function pointer, which the captureless lambdas below become through their unary
        // +. Their substr(7) drops "voices/", so wolf slot 7 goes from voices/wolf_007.ogg to
        // voices/en/wolf_007.ogg.
        std::string (*file)(int);
        std::size_t keys;
    };
    for (const Speaker& s :
         {Speaker{player->WolfPhrases, banter::WolfVoiceEntries(), 102, banter::WolfVoiceFile,
                  player->wolfPhrasesToClip.size()},
          Speaker{player->RabbitPhrases, banter::RabbitVoiceEntries(), 54, banter::RabbitVoiceFile,
                  player->rabbitPhrasesToClip.size()},
          // The English recordings fill the same slots under voices/en/.
          Speaker{player->WolfPhrasesEnglish, banter::WolfVoiceEntries(), 102,
                  +[](int slot) { return "voices/en/" + banter::WolfVoiceFile(slot).substr(7); },
                  player->wolfEnglishToClip.size()},
          Speaker{player->RabbitPhrasesEnglish, banter::RabbitVoiceEntries(), 54,
                  +[](int slot) { return "voices/en/" + banter::RabbitVoiceFile(slot).substr(7); },
                  player->rabbitEnglishToClip.size()}}) {
        // Fatal on a mismatch, because the slots index this vector below.
        ASSERT_EQ(s.clips.size(), s.slots);
        // Fewer keys than entries would mean that a text was lost or that two entries share one.
        EXPECT_EQ(s.keys, s.entries.size());
        std::set<int> used;
        for (const banter::VoiceEntry& entry : s.entries) {
            used.insert(entry.slot);
            const engine::AudioClipRef& clip = s.clips[std::size_t(entry.slot)];
            ASSERT_TRUE(clip) << entry.text;
            EXPECT_EQ(clip->path, s.file(entry.slot)) << entry.text;
        }
        // A slot that no entry names must stay empty, wolf slot 58 for example, so a clip put in
        // the wrong place is noticed even when all the voiced slots are right.
        for (int slot = 0; slot < int(s.slots); ++slot) {
            if (!used.count(slot)) {
                EXPECT_FALSE(s.clips[std::size_t(slot)]) << "slot " << slot << " is no line's";
            }
        }
    }
}

TEST_F(PlayerTest, InstanceIsFoundOrMadeAgainInEachScene) {
    BootIn("level_1");
    PhrasePlayer* first = PhrasePlayer::Instance(engine().services());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PhrasePlayer::Instance(engine().services()), first);
    // Taken while the first player is alive. After the load the raw pointer must not be followed,
    // but this reference can still be asked whether its object exists.
    const engine::ObjectRef firstObject = &first->gameObject();

    Load("level_2");
    Frames(1);
    EXPECT_FALSE(firstObject) << "the player does not outlive its scene";
    PhrasePlayer* second = PhrasePlayer::Instance(engine().services());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().name(), "PhrasePlayer");
    EXPECT_EQ(director().phrasePlayer.get(), second);

    // A scene that places its own player gets that one, and no copy of the template.
    Load("PlayerRoom");
    Frames(1);
    PhrasePlayer* placed = PhrasePlayer::Instance(engine().services());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject().name(), "PlacedPlayer");
    EXPECT_EQ(engine().world().Find("PhrasePlayer"), nullptr);
}

TEST_F(PlayerTest, OnlyTheExactTextOfTheSpeakersLinePlays) {
    struct Case {
        bool wolf;
        std::string text;
        bool plays;
    };
    const std::vector<Case> cases = {
        {true, "Ты что с Зайцем сделал?!", true},
        {true, "Ты что с Зайцем  сделал?!", false},  // two spaces instead of one
        {false, "Знакомься – 10 000 вольт!", true},
        {false, "Знакомься - 10 000 вольт!", false},  // hyphen for the en dash
        {true, "Во дела…", true},
        {true, "Во дела...", false},  // three dots for the ellipsis
        {false, "Ха-ха, Волк, рекорд! РЕКО-О-ОРД!!!", true},
        {true, "Ха-ха, Волк, рекорд! РЕКО-О-ОРД!!!", false},  // the other speaker's map
        {false, "New record!", true},  // an English line plays its English recording
        {true, "Where's the real Rabbit, you tin can?!", true},
        {true, "Where's the real Rabbit, tin can?!", false},
        {true, "", false},
        {false, " ", false},
    };
    BootIn("Workshop");
    PhrasePlayer* player = PhrasePlayer::Instance(engine().services());
    ASSERT_NE(player, nullptr);
    const auto& wolf = player->wolfPhrasesToClip;
    const auto& rabbit = player->rabbitPhrasesToClip;
    for (const Case& c : cases) {
        audio_->starts.clear();
        // Earlier lines are taken and dropped before the request. The record line is tried for the
        // rabbit and then for the wolf, so a leftover line from the first case could satisfy the
        // log check of the second.
        engine().log().TakeLines();
        if (c.wolf) {
            player->PlayWolfPhrase(c.text);
        } else {
            player->PlayRabbitPhrase(c.text);
        }
        const auto log = engine().log().TakeLines();
        // The request is logged whether or not a clip plays, with the text joined straight onto
        // the prefix; for the empty text the line is the prefix alone.
        EXPECT_NE(std::find(log.begin(), log.end(), "Запрос на фразу" + c.text), log.end())
            << c.text;
        // Fatal, since starts[0] is read below for a line that plays.
        ASSERT_EQ(audio_->starts.size(), c.plays ? 1u : 0u) << c.text;
        EXPECT_EQ(Voices(), c.plays ? std::vector<std::string>{c.text} : std::vector<std::string>{})
            << c.text;
        if (c.plays) {
            const auto& keys = c.wolf ? wolf : rabbit;
            const auto& english = c.wolf ? player->wolfEnglishToClip : player->rabbitEnglishToClip;
            // The Russian map is asked first and the English one only when it lacks the text. Both
            // give a slot of the same numbering, so one file name serves both: wolf slot 3 is
            // voices/wolf_003.ogg, or voices/en/wolf_003.ogg for the English line.
            const bool russian = keys.contains(c.text);
            const int slot = russian ? keys.find(c.text)->second : english.find(c.text)->second;
            const std::string file =
                c.wolf ? banter::WolfVoiceFile(slot) : banter::RabbitVoiceFile(slot);
            EXPECT_EQ(audio_->starts[0].path, russian ? file : "voices/en/" + file.substr(7));
        }
    }
}

TEST_F(PlayerTest, TwoRequestsInQuickSuccessionOverlap) {
    BootIn("Workshop");
    PhrasePlayer* player = PhrasePlayer::Instance(engine().services());
    ASSERT_NE(player, nullptr);
    audio_->starts.clear();
    player->PlayRabbitPhrase("Это ты о чем?");
    player->PlayWolfPhrase("РАЗБЕРУ.");
    // Both requests come before any frame runs, and both voices must still sound two frames later:
    // the second neither cuts off nor replaces the first.
    Frames(2);
    ASSERT_EQ(audio_->starts.size(), 2u);
    EXPECT_TRUE(audio_->IsPlaying(audio_->starts[0].voice));
    EXPECT_TRUE(audio_->IsPlaying(audio_->starts[1].voice));
    EXPECT_EQ(Voices(), (std::vector<std::string>{"Это ты о чем?", "РАЗБЕРУ."}));
}

}  // namespace
}  // namespace banter_test
