// Each kept log line knows where in the source it was written, the text itself unchanged.
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

// A helper that reports on its caller's behalf passes the caller's place on.
void ReportFor(engine::Log& log, engine::SourceLocation where = engine::SourceLocation::current()) {
    log.Error("from a helper", where);
}

TEST(Log, EveryLineKeepsTheFileAndLineThatWroteIt) {
    engine::Log log;
    // The five writes below must stay on consecutive lines in the order of texts: entry i is
    // expected at first + i, so a line put between them breaks the test. ReportFor counts by its
    // call here, not by the line inside the helper.
    const unsigned first = __LINE__ + 1;
    log.Error("no such sprite");
    log.Warning("odd language");
    log.Debug("loaded");
    log.Write(engine::Log::Level::Error, "written");
    ReportFor(log);
    const auto entries = log.TakeEntries();
    ASSERT_EQ(entries.size(), 5u);
    const char* texts[] = {"no such sprite", "odd language", "loaded", "written", "from a helper"};
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].line, texts[i]);
        EXPECT_EQ(entries[i].file, engine::Log::SourceFile(__FILE__));
        EXPECT_EQ(entries[i].sourceLine, first + i) << texts[i];
    }
    EXPECT_TRUE(log.TakeEntries().empty());
}

TEST(Log, TheDriverLinesStayTheTextAloneAndTheRingKeepsPlacesWhenItWraps) {
    engine::Log log;
    for (std::size_t i = 0; i < engine::Log::kKeptLines + 3; ++i) {
        log.Debug("line " + std::to_string(i));
    }
    // Taken one line above the write, so the check tells the place passed in from the place of the
    // call.
    const engine::SourceLocation here = engine::SourceLocation::current();
    log.Error("last", here);
    const auto entries = log.TakeEntries();
    ASSERT_EQ(entries.size(), engine::Log::kKeptLines);
    EXPECT_EQ(entries.front().line, "line 4");
    EXPECT_EQ(entries.back().line, "last");
    EXPECT_EQ(entries.back().sourceLine, here.line());

    // The ring has wrapped and been emptied; a new line must come out alone.
    log.Error("again");
    EXPECT_EQ(log.TakeLines(), std::vector<std::string>{"again"});
}

TEST(Log, SourceFilesShowBelowTheSourceFolder) {
    EXPECT_EQ(engine::Log::SourceFile("/work/game/src/field/Egg.cpp"), "field/Egg.cpp");
    EXPECT_EQ(engine::Log::SourceFile("field/Egg.cpp"), "field/Egg.cpp");
    EXPECT_EQ(engine::Log::SourceFile(nullptr), "");
}

}  // namespace
