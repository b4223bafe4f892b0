// Messages by name to every component of an object that declares the method.
#include "core_fixture.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::json;

// A message is sent straight to an object and runs within the call, so no test frame is needed
// before the journal and the log are compared.
class MessageTest : public CoreTest {};

TEST_F(MessageTest, RunsOnEveryDeclaringComponentOrLogsTheMissingReceiver) {
    // The labels tell the two components of Field apart, since both would otherwise note the
    // object's name.
    LoadObjects(json::array({
        {{"name", "Field"},
         {"components", json::array({{{"type", "Probe"}, {"label", "first"}},
                                     {{"type", "Ticker"}, {"label", "second"}}})}},
        Obj("Bare", ""),
        Obj("Sleeping", "Probe", {{"active", false}}),
    }));
    TakeJournal();
    LogLines();
    struct Case {
        std::string target;
        std::string method;
        engine::MessageArg arg;
        Strings journal;
        Strings log;
    };
    // A text given to a method that takes an int arrives as 0. An inactive object still receives
    // messages, and a missing method and an object without components log the same kind of line.
    const std::vector<Case> cases = {
        {"Field", "Ping", {}, {"first.Ping", "second.Ping"}, {}},
        {"Field", "Take", 5, {"first.Take 5", "second.Take 5"}, {}},
        {"Field", "Take", std::string("five"), {"first.Take 0", "second.Take 0"}, {}},
        {"Sleeping", "Ping", {}, {"Sleeping.Ping"}, {}},
        {"Field", "Picked", {}, {}, {"SendMessage Picked has no receiver!"}},
        {"Bare", "Ping", {}, {}, {"SendMessage Ping has no receiver!"}},
    };
    for (const Case& c : cases) {
        world().FindAny(c.target)->SendMessage(c.method, c.arg);
        EXPECT_EQ(TakeJournal(), c.journal) << c.target << " " << c.method;
        EXPECT_EQ(LogLines(), c.log) << c.target << " " << c.method;
    }
}

}  // namespace
}  // namespace coretest
