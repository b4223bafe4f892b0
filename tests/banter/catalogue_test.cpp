/*
 * Flattens the Russian and the English phrase catalogue into lists of cells and checks the texts
 * themselves, with no engine or scene running. CellsOf walks the tables in one fixed order, so a
 * test can go through one language cell by cell or set both side by side by index. Small helpers
 * decide which cells must be blank, how long a row is in characters and which alphabet a line
 * uses. PlaceOf turns a cell into a short place name, which serves both the failure messages and
 * the sets of places some tests expect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "banter/PhraseCatalogue.h"

namespace banter {
namespace {

// One cell of a catalogue, with a place name for messages. Both catalogues are walked in the
// same order, so cell i of the Russian list is the twin of cell i of the English one.
struct Cell {
    // Doubles as a key: ExpectedBlank, CellText and the expected places compare it as text, so it
    // must be spelt as in CellsOf.
    std::string table;
    // Stays 0 for the flat lists and counts up in the grids, dialogs and fallenEgg.
    int row;
    int column;
    // A view into the catalogue's own string, so the catalogue has to outlive the cells.
    std::string_view text;
};

// Gives for example "pickedBomb(0,3)". The line-break test compares whole strings of this form, so
// the format cannot change here alone.
std::string PlaceOf(const Cell& cell) {
    return cell.table + "(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")";
}

// N is deduced from the array, so lists of different lengths share this function.
template <std::size_t N>
void AddList(std::vector<Cell>& cells, std::string table, const std::array<std::string, N>& list) {
    for (std::size_t i = 0; i < N; ++i) {
        cells.push_back({table, 0, static_cast<int>(i), list[i]});
    }
}

// Goes row by row, so the cells of row 0 all come before those of row 1.
template <std::size_t R, std::size_t C>
void AddGrid(std::vector<Cell>& cells, std::string table,
             const std::array<std::array<std::string, C>, R>& grid) {
    for (std::size_t r = 0; r < R; ++r) {
        for (std::size_t c = 0; c < C; ++c) {
            cells.push_back({table, static_cast<int>(r), static_cast<int>(c), grid[r][c]});
        }
    }
}

// The order of the tables is free as long as both languages go through this one function. A table
// that is not added here is skipped by the tests that walk the cells.
std::vector<Cell> CellsOf(const PhraseCatalogue& catalogue) {
    std::vector<Cell> cells;
    AddGrid(cells, "dialogs", catalogue.dialogs);
    AddList(cells, "newBomb", catalogue.newBomb);
    AddList(cells, "newLightning", catalogue.newLightning);
    AddList(cells, "newHeart", catalogue.newHeart);
    AddList(cells, "newGlue", catalogue.newGlue);
    AddList(cells, "pickedBomb", catalogue.pickedBomb);
    AddList(cells, "pickedLightning", catalogue.pickedLightning);
    AddList(cells, "pickedHeart", catalogue.pickedHeart);
    AddList(cells, "pickedGlue", catalogue.pickedGlue);
    AddList(cells, "fallenBomb", catalogue.fallenBomb);
    AddList(cells, "fallenLightning", catalogue.fallenLightning);
    AddList(cells, "fallenHeart", catalogue.fallenHeart);
    AddList(cells, "fallenGlue", catalogue.fallenGlue);
    AddGrid(cells, "fallenEgg", catalogue.fallenEgg);
    AddList(cells, "emotion", catalogue.emotion);
    return cells;
}

std::string_view CellText(const std::vector<Cell>& cells, std::string_view table, int row,
                          int column) {
    for (const Cell& cell : cells) {
        if (cell.table == table && cell.row == row && cell.column == column) {
            return cell.text;
        }
    }
    // Does not stop the test; the empty view returned next also fails the caller's comparison,
    // since quotes are compared only when they are not empty.
    ADD_FAILURE() << "no cell " << table << "(" << row << "," << column << ")";
    return {};
}

// A blank is a cell that holds no line: the silent turns and the undrawn miss cells.
bool IsBlank(std::string_view text) {
    // An empty text has no such character either, so both "" and " " count as blank.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Returns the exact blank a cell must hold, or the marker "no blank" where a real line must stand.
// The two kinds differ: an empty string for a silent turn, a single space for an undrawn miss
// cell.
std::string_view ExpectedBlank(const Cell& cell) {
    // Rows 0 to 9 are exchanges of two turns; row 10 has a third one, so its column 2 must hold a
    // line.
    if (cell.table == "dialogs" && cell.column == 2 && cell.row <= 9) {
        return "";
    }
    // Columns 0 to 5 are the rabbit's miss lines, and the director draws none of them for rows 3
    // and 4.
    if (cell.table == "fallenEgg" && cell.row >= 3 && cell.column <= 5) {
        return " ";
    }
    return "no blank";
}

struct Language {
    const char* name;
    const PhraseCatalogue& (*catalogue)();
};
const Language kLanguages[] = {{"Russian", &RussianCatalogue}, {"English", &EnglishCatalogue}};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per character.
// "Это" takes 6 bytes and gives 3; "…" takes 3 bytes and gives 1.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char byte : text) {
        count += (byte & 0xC0) != 0x80;
    }
    return count;
}

// 0xD0 and 0xD1 are the UTF-8 lead bytes of U+0400 to U+047F, which holds the whole Russian
// alphabet. Dashes and the ellipsis start with 0xE2 and do not count.
bool HasCyrillic(std::string_view text) {
    // The bytes must be unsigned: where char is signed, 0xD0 reads as a negative number and would
    // never match.
    for (unsigned char byte : text) {
        if (byte == 0xD0 || byte == 0xD1) {
            return true;
        }
    }
    return false;
}

// Looks for ASCII letters only, so digits and punctuation, as in "10 000 вольт", leave a Russian
// line free of Latin.
bool HasLatin(std::string_view text) {
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return true;
        }
    }
    return false;
}

TEST(PhraseCatalogue, BlanksStandOnlyInSilentTurnsAndUndrawnMissCells) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        for (const Cell& cell : CellsOf(language.catalogue())) {
            SCOPED_TRACE(PlaceOf(cell));
            const std::string_view blank = ExpectedBlank(cell);
            // Compares the characters, not the pointers, so the marker works wherever its literal
            // is stored.
            if (blank != "no blank") {
                EXPECT_EQ(cell.text, blank);
                continue;
            }
            // Has to be an ASSERT: front() and back() below are undefined on an empty view.
            ASSERT_FALSE(IsBlank(cell.text));
            EXPECT_NE(cell.text.front(), ' ');
            // The one line that ends in a space is English newGlue(0,1), which the quoted lines
            // fix with that space.
            const bool trailingSpaceAllowed = language.name == std::string_view("English") &&
                                              cell.table == "newGlue" && cell.column == 1;
            // Works both ways: a stray space elsewhere fails, and so does losing the one that is
            // expected.
            EXPECT_EQ(cell.text.back() == ' ', trailingSpaceAllowed);
        }
    }
}

// With 151 different lines and four of them standing twice, a catalogue has 155 cells that are not
// blank. Adding, dropping or rewording a line so that it meets another one changes these numbers.
TEST(PhraseCatalogue, Has151DistinctLinesAndOnlyTheFourSharedRussianOnes) {
    for (const Language& language : kLanguages) {
        std::set<std::string_view> distinct;
        for (const Cell& cell : CellsOf(language.catalogue())) {
            // Left in, the two kinds of blank would count as two more lines.
            if (!IsBlank(cell.text)) {
                distinct.insert(cell.text);
            }
        }
        EXPECT_EQ(distinct.size(), 151u) << language.name;
    }

    // Each shared line is one recording, so the places must be exactly these.
    const std::map<std::string_view, std::set<std::string>> expected = {
        {"П-п-поймал…", {"pickedLightning", "emotion"}},
        {"Уволюсь я отсюдова…", {"fallenEgg row 2", "emotion"}},
        {"Да что ж такое?!", {"fallenEgg row 0", "fallenEgg row 1"}},
        {"В отпуск мне надо…", {"fallenEgg row 0", "fallenEgg row 1"}},
    };
    // A multiset, so that a line standing twice in the same place is still counted twice.
    std::map<std::string_view, std::multiset<std::string>> places;
    for (const Cell& cell : CellsOf(RussianCatalogue())) {
        if (!IsBlank(cell.text)) {
            // Egg lines are told apart by row because two of the shared lines stand in rows 0 and
            // 1 of that same table.
            places[cell.text].insert(cell.table == "fallenEgg"
                                         ? cell.table + " row " + std::to_string(cell.row)
                                         : cell.table);
        }
    }
    std::map<std::string_view, std::set<std::string>> shared;
    for (const auto& [text, where] : places) {
        if (where.size() > 1) {
            shared[text] = std::set<std::string>(where.begin(), where.end());
            // The set stored above drops repeats, so a third copy in a place already listed would
            // show only in this count.
            EXPECT_EQ(where.size(), 2u) << text;
        }
    }
    EXPECT_EQ(shared, expected);
}

// Compares the pattern of repeats, not the texts: two cells are equal in English if and only if
// their twins are equal in Russian. Blanks take part too, as the silent turns are equal in both
// languages.
TEST(PhraseCatalogue, EnglishRepeatsALineExactlyWhereRussianDoes) {
    const std::vector<Cell> russian = CellsOf(RussianCatalogue());
    const std::vector<Cell> english = CellsOf(EnglishCatalogue());
    // The loops index both lists with the same number, so a difference in length must end the test
    // first.
    ASSERT_EQ(russian.size(), english.size());
    for (std::size_t i = 0; i < russian.size(); ++i) {
        // Starting after i takes each pair once and never sets a cell against itself.
        for (std::size_t j = i + 1; j < russian.size(); ++j) {
            EXPECT_EQ(russian[i].text == russian[j].text, english[i].text == english[j].text)
                << PlaceOf(russian[i]) << " and " << PlaceOf(russian[j]);
        }
    }
}

TEST(PhraseCatalogue, QuotedLinesStandVerbatim) {
    struct Quote {
        const char* table;
        int row;
        int column;
        std::string_view russian;  // empty: only the English text is fixed
        std::string_view english;  // empty: only the Russian text is fixed
    };
    const Quote quotes[] = {
        {"dialogs", 0, 0, "Заяц, я за тобой вообще-то.", "Rabbit, I actually came to pick you up."},
        {"dialogs", 0, 1, "У меня здесь дел полно.", "I have a lot to do here."},
        {"dialogs", 7, 0, "Ого… Заяц, да не тот, оказывается…",
         "Whoa… The Rabbit is not the right one, it appears…"},
        {"dialogs", 7, 1, "Давно не виделись, биомасса!", "Haven't seen you in a while, biomass!"},
        {"dialogs", 8, 0, "Ты что с Зайцем сделал?!", ""},
        {"dialogs", 10, 0, "Разобраться я тебе помогу.", "I'll help you solve it."},
        {"dialogs", 10, 1, "Это ты о чем?", "What are you talking about?"},
        {"dialogs", 10, 2, "РАЗБЕРУ.", "I'LL DISSOLVE YOU."},
        {"newBomb", 0, 0, "Это бомба, держись подальше.", "It's a bomb, stay away."},
        {"newLightning", 0, 0, "Знакомься – 10 000 вольт!", "Please meet - 10 000 volts!"},
        {"newHeart", 0, 0, "Лови сердечко, оздоровись.", "Grab a heart, improve your health."},
        {"newGlue", 0, 0, "Поймаешь клей – замедлишь скорость.",
         "Catch the glue - lower the speed."},
        {"newGlue", 0, 1, "", "Catch a jar - slow down the conveyor. "},
        {"pickedBomb", 0, 0, "Ну, попробовать стоило…", "Well, it was worth a try…"},
        {"pickedBomb", 0, 3, "Всю жизнь мечтал, зараза…",
         "I've been waiting for this all of my life, \ngod damn it…"},
        {"pickedLightning", 0, 0, "Я ж без громоотвода!", "But I left my lightning rod at home!"},
        {"pickedHeart", 0, 0, "Вот спасибо! Хорошо…", "Thanks a lot! Will do…"},
        {"pickedGlue", 0, 0, "О, вовремя!", "Oh, right on time!"},
        {"fallenBomb", 0, 0, "Тьфу, блин, пронесло!", "Phew, damn it, that was close!"},
        {"fallenLightning", 0, 0, "Это не моё.", "It's not mine."},
        {"fallenHeart", 0, 0, "Нет жизни – и ну её.", "No lives - that's no biggie."},
        {"fallenGlue", 0, 0, "Клей – не наш выбор.", "Glue is not my choice."},
        {"fallenGlue", 0, 2, "Спасибо, лучше бы пива!", ""},
        {"fallenEgg", 0, 0, "Поаккуратнее с яйцами!", "Careful with the eggs!"},
        {"fallenEgg", 0, 6, "Да что ж такое?!", "What is the matter?!"},
        {"fallenEgg", 0, 9, "Яиц – мильён, а лапы - две!",
         "There are a gazillion eggs \nand only two paws!"},
        {"fallenEgg", 0, 10, "Да отключите ж яйцемёт!…",
         "Could somebody stop the egg-throwing \nmachine!..."},
        {"fallenEgg", 1, 0, "Угробишь урожай!", "You'll destroy the harvest!"},
        {"fallenEgg", 2, 0, "Даёшь стране угля!", "Get some coal for the country!"},
        {"fallenEgg", 3, 6, "Стекляшки кругом…", "The glass is everywhere…"},
        {"fallenEgg", 4, 6, "Опять мимо.", "Missed again."},
        {"emotion", 0, 0, "Во дела…", "Well, that happened…"},
    };
    const std::vector<Cell> russian = CellsOf(RussianCatalogue());
    const std::vector<Cell> english = CellsOf(EnglishCatalogue());
    for (const Quote& quote : quotes) {
        // The text is left empty because PlaceOf reads only the table, row and column.
        SCOPED_TRACE(PlaceOf({quote.table, quote.row, quote.column, {}}));
        if (!quote.russian.empty()) {
            EXPECT_EQ(CellText(russian, quote.table, quote.row, quote.column), quote.russian);
        }
        if (!quote.english.empty()) {
            EXPECT_EQ(CellText(english, quote.table, quote.row, quote.column), quote.english);
        }
    }
}

// A doubled space is a typing slip, and in Russian it would also be a voice key that no
// recording matches.
TEST(PhraseCatalogue, NoLineHasADoubledSpace) {
    // Places are gathered first and compared once at the end, so a failure prints the full list of
    // offenders.
    std::set<std::string> found;
    for (const Language& language : kLanguages) {
        for (const Cell& cell : CellsOf(language.catalogue())) {
            if (cell.text.find("  ") != std::string_view::npos) {
                found.insert(language.name + std::string(" ") + PlaceOf(cell));
            }
        }
    }
    EXPECT_EQ(found, std::set<std::string>{});
}

// The expected places fix both sides: a new break anywhere fails, and so does removing one of the
// three.
TEST(PhraseCatalogue, LineBreaksOnlyInTheThreeLongEnglishLines) {
    std::set<std::string> found;
    for (const Language& language : kLanguages) {
        for (const Cell& cell : CellsOf(language.catalogue())) {
            const auto breaks = std::count(cell.text.begin(), cell.text.end(), '\n');
            if (breaks > 0) {
                // The set records only that a cell has a break, so the number of breaks is checked
                // apart: one break makes two rows.
                EXPECT_EQ(breaks, 1) << PlaceOf(cell);
                found.insert(language.name + std::string(" ") + PlaceOf(cell));
            }
        }
    }
    EXPECT_EQ(found, (std::set<std::string>{"English fallenEgg(0,10)", "English fallenEgg(0,9)",
                                            "English pickedBomb(0,3)"}));
}

// Measures the rows between line breaks, in characters and not bytes, since a Cyrillic letter
// takes two bytes and would halve the limit for Russian. In English fallenEgg(0,10) the break is
// at index 37 of 49, which gives rows of 37 and 11 characters.
TEST(PhraseCatalogue, EveryRowFitsABalloon) {
    for (const Language& language : kLanguages) {
        for (const Cell& cell : CellsOf(language.catalogue())) {
            std::size_t start = 0;
            // With <= an empty text is still measured once, as a row of length 0, and the loop
            // ends when start passes the size.
            while (start <= cell.text.size()) {
                // find returns npos in the last row; min turns that into the end of the text.
                const std::size_t end = std::min(cell.text.find('\n', start), cell.text.size());
                EXPECT_LE(CodePoints(cell.text.substr(start, end - start)), 50u)
                    << language.name << " " << PlaceOf(cell);
                start = end + 1;
            }
        }
    }
}

// Catches a cell left untranslated or pasted into the wrong catalogue.
TEST(PhraseCatalogue, EachCatalogueIsWrittenInItsOwnAlphabet) {
    for (const Cell& cell : CellsOf(RussianCatalogue())) {
        if (!IsBlank(cell.text)) {
            EXPECT_TRUE(HasCyrillic(cell.text)) << PlaceOf(cell);
            // One Latin letter is enough to fail, even one that looks just like its Cyrillic twin,
            // such as "a" or "o".
            EXPECT_FALSE(HasLatin(cell.text)) << PlaceOf(cell);
        }
    }
    for (const Cell& cell : CellsOf(EnglishCatalogue())) {
        if (!IsBlank(cell.text)) {
            EXPECT_TRUE(HasLatin(cell.text)) << PlaceOf(cell);
            EXPECT_FALSE(HasCyrillic(cell.text)) << PlaceOf(cell);
        }
    }
}

}  // namespace
}  // namespace banter
