/*
 * XML strings go through ReadLocalization, and the tests check the two tables it fills, phrases by
 * whole-number score and menu texts by name, along with the resource and line carried by a
 * LocalizationError. Good input goes through Read, where an exception fails the test. Broken input
 * goes through ReadFailing, which hands back the error while the caller's tables keep what was
 * read before the fault. Both start from empty tables, so the tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "localization/LocalizationReader.h"

namespace GameStats {
namespace {

// Only a label that comes back in the error; the text to read is passed in directly.
constexpr const char* kResource = "Localization/Test.xml";

struct Tables {
    std::map<int, std::string> phrases;
    std::map<std::string, std::string> menu;
};

Tables Read(const std::string& xml) {
    Tables t;
    ReadLocalization(xml, kResource, t.phrases, t.menu);
    return t;
}

// Reads what it can and returns the failure (the tables keep what came before it).
LocalizationError ReadFailing(const std::string& xml, Tables& t) {
    try {
        ReadLocalization(xml, kResource, t.phrases, t.menu);
    } catch (const LocalizationError& e) {
        // The error is returned as a copy, which is why the tables travel by reference instead.
        return e;
    }
    ADD_FAILURE() << "no failure for:\n" << xml;
    return LocalizationError("", 0, 0, "");
}

TEST(LocalizationReader, ReadsOnlyTheRootsDirectChildren) {
    // The entries inside <group> have the right tag names and valid keys; only their depth keeps
    // them out.
    const Tables t = Read(R"(<?xml version="1.0" encoding="utf-8"?>
<!-- comment before the root -->
<lang>
  <phrase scores="5">direct</phrase>
  <group>
    <phrase scores="6">nested, not an entry</phrase>
    <menu name="Deep">nested, not an entry</menu>
  </group>
  <menu name="Play">Play</menu>
  text between entries is skipped
</lang>)");
    // Comparing whole maps also proves that the nested 6 is absent.
    EXPECT_EQ(t.phrases, (std::map<int, std::string>{{5, "direct"}}));
    EXPECT_EQ(t.menu, (std::map<std::string, std::string>{{"Play", "Play"}}));
}

TEST(LocalizationReader, ValueIsAllCharacterDataUntrimmed) {
    // Several rules in one document: \r\n becomes \n, entities are decoded, text inside child
    // elements and CDATA is joined in order without the tags, and a namespace prefix is ignored
    // when the tag name is matched.
    const Tables t = Read(
        "<r>\r\n"
        "<phrase scores=\"1\">\n    first line\r\n    second line\n</phrase>\n"
        "<menu name=\"Amp\">Salt &amp; pepper &lt;3</menu>\n"
        "<menu name=\"Mixed\"> a <b>bold</b> <![CDATA[<raw>]]> z </menu>\n"
        "<x:menu xmlns:x=\"urn:x\" name=\"Prefixed\">local name counts</x:menu>\n"
        "</r>");
    EXPECT_EQ(t.phrases.at(1), "\n    first line\n    second line\n");
    EXPECT_EQ(t.menu.at("Amp"), "Salt & pepper <3");
    // The parts are " a ", "bold", " ", "<raw>" and " z ", joined with their spaces kept.
    EXPECT_EQ(t.menu.at("Mixed"), " a bold <raw> z ");
    EXPECT_EQ(t.menu.at("Prefixed"), "local name counts");
}

TEST(LocalizationReader, DeclaredEncodingDoesNotChangeTheText) {
    // The bytes are UTF-8 whatever the declaration says. If it were obeyed, each two-byte Cyrillic
    // letter would come out as two wrong characters.
    const Tables t = Read(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
        "<r><menu name=\"Hi\">Привет</menu></r>");
    EXPECT_EQ(t.menu.at("Hi"), "Привет");
}

TEST(LocalizationReader, ScoresAcceptDecimalIntegersOnly) {
    struct Case {
        const char* value;
        bool ok;
        int key;
    };
    // Surrounding white space and a single sign are accepted, and the limits of a 32-bit int are
    // tried from both sides: 2147483647 passes and 2147483648, one more, is a failure instead of
    // wrapping round. The smallest int is written as a subtraction because 2147483648 alone does
    // not fit an int literal.
    const Case cases[] = {
        {"42", true, 42},
        {" \t7\n", true, 7},
        {"+8", true, 8},
        {"-3", true, -3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"4.5", false, 0},
        {"", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"+-1", false, 0},
        {"12 3", false, 0},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<r><phrase scores=\"") + c.value + "\">x</phrase></r>";
        Tables t;
        if (c.ok) {
            // A fatal check, as counting keys in a table that was never filled would only add
            // noise.
            ASSERT_NO_THROW(t = Read(xml)) << c.value;
            EXPECT_EQ(t.phrases.count(c.key), 1u) << c.value;
        } else {
            const LocalizationError e = ReadFailing(xml, t);
            EXPECT_TRUE(t.phrases.empty()) << c.value;
            EXPECT_EQ(e.line(), 1) << c.value;
        }
    }
}

TEST(LocalizationReader, FirstOffendingNodeStopsTheRead) {
    struct Case {
        const char* what;
        const char* offender;  // placed on line 3, between two good entries
    };
    // Two cases rearrange the root around themselves. "second root" closes <r> and opens another
    // element, while "text outside the root" closes and reopens <r> so that the final </r> still
    // has a partner.
    const Case cases[] = {
        {"duplicate phrase", R"(<phrase scores="1">again</phrase>)"},
        {"duplicate menu", R"(<menu name="A">again</menu>)"},
        {"phrase without scores", R"(<phrase>no key</phrase>)"},
        {"menu without name", R"(<menu>no key</menu>)"},
        {"second root", R"(</r><r2>)"},
        // Not well-formed, though the XML parser itself lets these through.
        {"stray ampersand", R"(<menu name="B">salt & pepper</menu>)"},
        {"unknown entity", R"(<menu name="B">&nbsp;</menu>)"},
        {"attribute given twice", R"(<menu name="B" name="C">x</menu>)"},
        {"'<' in an attribute", R"(<menu name="a<b">x</menu>)"},
        {"'--' in a comment", R"(<!-- a -- b -->)"},
        {"forbidden character", "<menu name=\"B\">\x01</menu>"},
        {"text outside the root", "</r>stray text<r>"},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<r>\n") +
                                "<phrase scores=\"1\">one</phrase><menu name=\"A\">first</menu>\n" +
                                c.offender + "\n<menu name=\"After\">never read</menu>\n</r>";
        Tables t;
        const LocalizationError e = ReadFailing(xml, t);
        // The value counts as well as the key: after the duplicate cases it is still "one", not
        // "again".
        EXPECT_EQ(t.phrases, (std::map<int, std::string>{{1, "one"}})) << c.what;
        EXPECT_EQ(t.menu, (std::map<std::string, std::string>{{"A", "first"}})) << c.what;
        EXPECT_EQ(e.resource(), kResource) << c.what;
        EXPECT_EQ(e.line(), 3) << c.what << ": " << e.what();
    }
}

TEST(LocalizationReader, MalformedXmlKeepsTheEntriesBeforeTheFault) {
    // The fault is inside the second entry: it is not added, the first is.
    Tables cut;
    LocalizationError e =
        ReadFailing("<r>\n<menu name=\"A\">kept</menu>\n<menu name=\"B\">cut</men>\n</r>", cut);
    // The wrong closing tag is found after B's text was read, yet B must not be stored half
    // checked.
    EXPECT_EQ(cut.menu, (std::map<std::string, std::string>{{"A", "kept"}}));
    EXPECT_EQ(e.line(), 3);
    EXPECT_NE(std::string(e.what()).find(kResource), std::string::npos);

    // The fault follows a complete entry: that entry counts, also when the file ends there.
    for (const char* xml : {"<r><menu name=\"A\">kept</menu><menu name=\"B\">also</menu>\n<<</r>",
                            "<r><menu name=\"A\">kept</menu><menu name=\"B\">also</menu>",
                            "<r><menu name=\"A\">kept</menu><menu name=\"B\"/><!-- cut"}) {
        Tables after;
        // The returned error is of no interest here, only that there was one and what the tables
        // hold.
        ReadFailing(xml, after);
        // In the third input B is self-closing: an entry with empty text still counts as complete.
        EXPECT_EQ(after.menu.size(), 2u) << xml;
    }

    Tables empty;
    // Empty input is a failure, not a valid document without entries.
    e = ReadFailing("", empty);
    EXPECT_TRUE(empty.menu.empty() && empty.phrases.empty());
}

// Found by fuzzing: references that name nothing or almost nothing are faults of the file,
// reported like any other, never an escaping std::out_of_range.
TEST(LocalizationReader, EmptyReferencesAreFaults) {
    for (const char* reference : {"&;", "&#;", "&#x;", "&"}) {
        // Text stands on both sides of the reference, so "&" is followed by a space and cannot
        // join with anything into a valid name.
        const std::string xml = std::string("<r><menu name=\"A\">kept</menu><menu name=\"B\">a ") +
                                reference + " b</menu></r>";
        Tables t;
        ReadFailing(xml, t);
        // B is dropped as a whole; its harmless beginning "a " is not kept.
        EXPECT_EQ(t.menu, (std::map<std::string, std::string>{{"A", "kept"}})) << reference;
    }
}

}  // namespace
}  // namespace GameStats
