/*
 * Holds the voice tables, the phrase catalogues, the recordings on disk and the tab-separated
 * tables in tools/voices to one another, without starting the game. ShownLines turns a catalogue
 * into lines with speakers, KeysOf turns voice entries into a lookup from text to slot, and RowsOf
 * and ReadVoiceTable bring entries and files to the same row type so that whole sets can be
 * compared. The VoiceMap tests cover texts and slots; the VoiceFiles tests cover file names, audio
 * headers, total size and what was recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "banter/PhraseCatalogue.h"
#include "banter/VoiceMap.h"

namespace banter {
namespace {

constexpr std::string_view kRecordLine = kRussianRecordLine;
const std::filesystem::path kAssets = EGGCHUTE_SOURCE_ASSETS;
// Built from kAssets, so it must stay below it: objects at namespace scope in one source file are
// initialised in the order they are written.
const std::filesystem::path kVoiceTools = kAssets / ".." / "tools" / "voices";

enum class Speaker { kRabbit, kWolf };

// Every line the banter can show, with the speaker whose voice it is; blanks are never shown.
std::vector<std::pair<std::string_view, Speaker>> ShownLines(const PhraseCatalogue& catalogue) {
    // The views point into the catalogue's own strings, so the list is usable only while the
    // catalogue lives. A text that stands in several cells is listed each time.
    std::vector<std::pair<std::string_view, Speaker>> lines;
    auto add = [&lines](const std::string& text, Speaker speaker) {
        if (!text.empty() && text != " ") {
            lines.emplace_back(text, speaker);
        }
    };
    for (const PhraseList6* list :
         {&catalogue.newBomb, &catalogue.newLightning, &catalogue.newHeart, &catalogue.newGlue}) {
        for (const std::string& text : *list) {
            add(text, Speaker::kRabbit);
        }
    }
    for (const PhraseList6* list :
         {&catalogue.pickedBomb, &catalogue.pickedLightning, &catalogue.pickedHeart,
          &catalogue.pickedGlue, &catalogue.fallenBomb, &catalogue.fallenLightning,
          &catalogue.fallenHeart, &catalogue.fallenGlue}) {
        for (const std::string& text : *list) {
            add(text, Speaker::kWolf);
        }
    }
    // A dialog runs wolf, rabbit, wolf.
    for (const auto& row : catalogue.dialogs) {
        add(row[0], Speaker::kWolf);
        add(row[1], Speaker::kRabbit);
        add(row[2], Speaker::kWolf);
    }
    // Levels 4 and 5 draw only the wolf's columns.
    for (std::size_t row = 0; row < catalogue.fallenEgg.size(); ++row) {
        // Columns 0 to 5 are the rabbit's and 6 to 11 the wolf's. Rows 0 to 2 give all twelve; row
        // 3, which is level 4, starts at column 6 and so gives six wolf lines and no rabbit line.
        for (std::size_t column = row < 3 ? 0 : 6; column < 12; ++column) {
            add(catalogue.fallenEgg[row][column], column < 6 ? Speaker::kRabbit : Speaker::kWolf);
        }
    }
    for (const std::string& text : catalogue.emotion) {
        add(text, Speaker::kWolf);
    }
    return lines;
}

std::map<std::string_view, int> KeysOf(std::span<const VoiceEntry> entries) {
    std::map<std::string_view, int> keys;
    for (const VoiceEntry& entry : entries) {
        // A repeated text fails the test but does not stop it; the map keeps the slot of the first
        // entry.
        EXPECT_TRUE(keys.emplace(entry.text, entry.slot).second) << "key twice: " << entry.text;
    }
    return keys;
}

using Row = std::tuple<std::string, int, std::string>;  // speaker, slot, text

std::set<Row> RowsOf(std::span<const VoiceEntry> entries, const std::string& speaker) {
    // Rows own their strings and sit in a set, so the order of entries does not matter when they
    // are compared with a file.
    std::set<Row> rows;
    for (const VoiceEntry& entry : entries) {
        rows.emplace(speaker, entry.slot, std::string(entry.text));
    }
    return rows;
}

// Reads the first three columns of a tab-separated voice table, skipping its header.
std::set<Row> ReadVoiceTable(const std::filesystem::path& path) {
    std::ifstream in(path);
    // Not an ASSERT, which cannot be used in a function that returns a value. An unreadable file
    // goes on to give an empty set.
    EXPECT_TRUE(in) << "cannot read " << path;
    std::set<Row> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string speaker, slot, text;
        std::getline(fields, speaker, '\t');
        std::getline(fields, slot, '\t');
        std::getline(fields, text, '\t');
        // std::stoi throws when the slot column does not start with a number, a blank line
        // included, and that fails the calling test.
        rows.emplace(speaker, std::stoi(slot), text);
    }
    return rows;
}

TEST(VoiceMap, EveryShownRussianLineIsAKeyOfItsSpeakerOnly) {
    const auto rabbit = KeysOf(RabbitVoiceEntries());
    const auto wolf = KeysOf(WolfVoiceEntries());
    for (const auto& [text, speaker] : ShownLines(RussianCatalogue())) {
        // A line shown for both speakers would fail here, as its text may be a key in one map
        // only.
        const auto& own = speaker == Speaker::kRabbit ? rabbit : wolf;
        const auto& other = speaker == Speaker::kRabbit ? wolf : rabbit;
        EXPECT_TRUE(own.contains(text)) << "no voice for " << text;
        EXPECT_FALSE(other.contains(text)) << "voiced by the wrong speaker: " << text;
    }
    EXPECT_TRUE(rabbit.contains(kRecordLine));
}

TEST(VoiceMap, EveryKeyIsAShownLineOfItsSpeakerOrTheRecordLine) {
    // This is the reverse of the test above: together they make the keys exactly the shown lines
    // plus the record line, which is added by hand because ShownLines gathers only catalogue
    // cells.
    std::set<std::string_view> rabbitLines = {kRecordLine};
    std::set<std::string_view> wolfLines;
    for (const auto& [text, speaker] : ShownLines(RussianCatalogue())) {
        (speaker == Speaker::kRabbit ? rabbitLines : wolfLines).insert(text);
    }
    for (const auto& [text, slot] : KeysOf(RabbitVoiceEntries())) {
        EXPECT_TRUE(rabbitLines.contains(text)) << "rabbit slot " << slot << ": " << text;
    }
    for (const auto& [text, slot] : KeysOf(WolfVoiceEntries())) {
        EXPECT_TRUE(wolfLines.contains(text)) << "wolf slot " << slot << ": " << text;
    }

    auto english = ShownLines(EnglishCatalogue());
    english.emplace_back(kEnglishRecordLine, Speaker::kRabbit);
    const auto rabbit = KeysOf(RabbitVoiceEntries());
    const auto wolf = KeysOf(WolfVoiceEntries());
    for (const auto& [text, speaker] : english) {
        // The entries are keyed by Russian text alone, so an English line may be in neither map,
        // whoever speaks it.
        EXPECT_FALSE(rabbit.contains(text) || wolf.contains(text)) << "English key: " << text;
    }
}

TEST(VoiceMap, SlotsFillTheClipArraysLeavingOnlyTheFourFreeWolfSlots) {
    // Multisets keep repeats: two entries on slot 5 would count it twice and compare unequal,
    // where a plain set would hide the clash.
    std::multiset<int> rabbitSlots, wolfSlots;
    for (const VoiceEntry& entry : RabbitVoiceEntries()) {
        rabbitSlots.insert(entry.slot);
    }
    for (const VoiceEntry& entry : WolfVoiceEntries()) {
        wolfSlots.insert(entry.slot);
    }
    std::multiset<int> expectedRabbit, expectedWolf;
    for (int slot = 0; slot < kRabbitVoiceSlots; ++slot) {
        expectedRabbit.insert(slot);
    }
    for (int slot = 0; slot < kWolfVoiceSlots; ++slot) {
        // These four wolf slots have no line, and an entry that used one of them would fail the
        // comparison below.
        if (slot != 58 && slot != 70 && slot != 86 && slot != 98) {
            expectedWolf.insert(slot);
        }
    }
    EXPECT_EQ(rabbitSlots, expectedRabbit);
    EXPECT_EQ(wolfSlots, expectedWolf);

    const auto rabbit = KeysOf(RabbitVoiceEntries());
    const auto wolf = KeysOf(WolfVoiceEntries());
    // Two entries that swapped slots would still fill every slot, so a few known texts are tied to
    // their numbers, among them the first and last slot of each speaker.
    const std::tuple<const std::map<std::string_view, int>*, std::string_view, int> pinned[] = {
        {&rabbit, "Бомба будет стоить жизни.", 0},
        {&rabbit, "Это ты о чем?", 2},
        {&rabbit, kRecordLine, 48},
        {&rabbit, "Электрошок заказывал?", 53},
        {&wolf, "Бей посуду, я плачу!..", 0},
        {&wolf, "Ты что с Зайцем сделал?!", 3},
        {&wolf, "РАЗБЕРУ.", 67},
        {&wolf, "Оп… Была колбочка.", 101},
    };
    for (const auto& [keys, text, slot] : pinned) {
        const auto found = keys->find(text);
        ASSERT_NE(found, keys->end()) << text;
        EXPECT_EQ(found->second, slot) << text;
    }
}

// Rabbit numbers are padded to two digits and wolf numbers to three.
TEST(VoiceFiles, NamesPadTheSlotNumber) {
    EXPECT_EQ(RabbitVoiceFile(0), "voices/rabbit_00.ogg");
    EXPECT_EQ(RabbitVoiceFile(7), "voices/rabbit_07.ogg");
    EXPECT_EQ(RabbitVoiceFile(53), "voices/rabbit_53.ogg");
    EXPECT_EQ(WolfVoiceFile(7), "voices/wolf_007.ogg");
    EXPECT_EQ(WolfVoiceFile(67), "voices/wolf_067.ogg");
    EXPECT_EQ(WolfVoiceFile(101), "voices/wolf_101.ogg");
}

// The Vorbis identification header sits in the first Ogg page: "OggS", 27 header bytes and a
// segment table, then packet type 1, "vorbis", a 32-bit version, channels and the sample rate.
void ExpectMonoVorbis(const std::filesystem::path& path, std::uint32_t expectedRate) {
    // A failed ASSERT leaves only this function; the caller carries on with its next file.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::string head(128, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read, so that a short file fails the size check instead of being
    // judged on padding zeros.
    head.resize(static_cast<std::size_t>(in.gcount()));
    ASSERT_GE(head.size(), 64u) << path;
    ASSERT_EQ(head.substr(0, 4), "OggS") << path;
    // Byte 26 counts the segment table's entries, one byte each: with one entry the packet starts
    // at 28. The cast keeps a count above 127 from turning negative where char is signed.
    const std::size_t packet = 27 + static_cast<unsigned char>(head[26]);
    // The escape ends at "v", which is not a hex digit, so this is byte 1 followed by the word.
    ASSERT_EQ(head.substr(packet, 7), std::string("\x01vorbis")) << path;
    const auto byte = [&head](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(head[at]));
    };
    // Type, name and version take 1 + 6 + 4 bytes, which puts the channel count at offset 11.
    EXPECT_EQ(byte(packet + 11), 1u) << path << ": channels";
    // The rate is stored lowest byte first: 22050 is 0x5622, so the bytes 22 56 00 00 give 0x22 +
    // 0x5600.
    const std::uint32_t rate = byte(packet + 12) | byte(packet + 13) << 8 |
                               byte(packet + 14) << 16 | byte(packet + 15) << 24;
    EXPECT_EQ(rate, expectedRate) << path;
}

TEST(VoiceFiles, EveryUsedSlotHasAMonoVorbisRecordingAndAllStaySmall) {
    std::uintmax_t total = 0;
    auto check = [&total](const std::string& file) {
        SCOPED_TRACE(file);
        // The English recordings: the same name under voices/en/, at 16 kHz.
        const std::string english = "voices/en/" + file.substr(file.find('/') + 1);
        for (const auto& [name, rate] : {std::pair{file, 22050u}, std::pair{english, 16000u}}) {
            const std::filesystem::path path = kAssets / name;
            ExpectMonoVorbis(path, rate);
            // A missing file has already been reported above, and file_size would throw on it, so
            // it is left out of the sum.
            if (std::filesystem::exists(path)) {
                total += std::filesystem::file_size(path);
            }
        }
    };
    for (const VoiceEntry& entry : RabbitVoiceEntries()) {
        check(RabbitVoiceFile(entry.slot));
    }
    for (const VoiceEntry& entry : WolfVoiceEntries()) {
        check(WolfVoiceFile(entry.slot));
    }
    // The sum is in bytes and covers both languages.
    EXPECT_LT(total, 2'500'000u) << "voices have outgrown their share of the game's size";
}

// The recordings are made from tools/voices/voice_lines.tsv, which also generates the C++
// table; rendered.tsv says what each file was recorded from. A table edited without re-running
// tools/gen_voices.sh shows up here as lines whose recording says something else.
TEST(VoiceFiles, RecordingsAndTheTableSayTheSameLines) {
    std::set<Row> entries = RowsOf(RabbitVoiceEntries(), "rabbit");
    // No row is lost in the merge, because the speaker's name keeps rabbit and wolf rows apart.
    entries.merge(RowsOf(WolfVoiceEntries(), "wolf"));
    EXPECT_EQ(ReadVoiceTable(kVoiceTools / "voice_lines.tsv"), entries);
    EXPECT_EQ(ReadVoiceTable(kVoiceTools / "rendered.tsv"), entries);
}

// An English slot says the English cell that matches its Russian line's cell (one line, as the
// generator reads it). An English line edited in the catalogue without running
// tools/gen_voices.sh --english shows up here.
TEST(VoiceFiles, EnglishRecordingsSayTheCellOfTheirRussianLine) {
    const auto rabbit = KeysOf(RabbitVoiceEntries());
    const auto wolf = KeysOf(WolfVoiceEntries());
    std::set<Row> expected;
    auto add = [&](std::string_view russian, std::string_view english) {
        std::string text(english);
        std::replace(text.begin(), text.end(), '\n', ' ');
        // A cell whose Russian text is no key, such as a blank one, adds nothing.
        if (const auto found = rabbit.find(russian); found != rabbit.end()) {
            expected.emplace("rabbit", found->second, text);
        } else if (const auto found = wolf.find(russian); found != wolf.end()) {
            expected.emplace("wolf", found->second, text);
        }
    };
    const auto russian = Cells(RussianCatalogue());
    const auto english = Cells(EnglishCatalogue());
    // Cells are paired by index, so both catalogues must have the same number of them.
    ASSERT_EQ(russian.size(), english.size());
    for (std::size_t cell = 0; cell < russian.size(); ++cell) {
        add(russian[cell], english[cell]);
    }
    add(kRussianRecordLine, kEnglishRecordLine);
    // A key found in no cell would leave the set a row short, while one Russian line with two
    // different English cells would add a second row for its slot.
    EXPECT_EQ(expected.size(), RabbitVoiceEntries().size() + WolfVoiceEntries().size());
    EXPECT_EQ(ReadVoiceTable(kVoiceTools / "voice_lines_en.tsv"), expected);
    EXPECT_EQ(ReadVoiceTable(kVoiceTools / "rendered_en.tsv"), expected);
}

}  // namespace
}  // namespace banter
