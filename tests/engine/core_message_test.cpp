// Messages by name to every component of an object that declares the method.
#include "core_fixture.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::json;

class MessageTest : public CoreTest {};

TEST_F(MessageTest, RunsOnEveryDeclaringComponentOrLogsTheMissingReceiver) {
    LoadObjects(json::array({
        {{"name", "Field"},
         {"components", json::array({{{"type", "Probe"}, {"label", "first"}},
                                     {{"type", "Ticker"}, {"label", "second"}}})}},
        Obj("Bare", ""),
        Obj("Sleeping", "Probe", {{"active", false}}),
    }));
    TakeJournal();
    // Reading the log also empties it, so each case below sees only the lines it caused itself.
    LogLines();
    struct Case {
        std::string target;
        std::string method;
        engine::MessageArg arg;
        Strings journal;
        Strings log;
    };
    // An argument of the wrong type does not stop the call: the text "five" reaches the int
    // parameter as 0. Inactive objects receive messages too, and a message without a receiver is
    // logged with its name.
    const std::vector<Case> cases = {
        {"Field", "Ping", {}, {"first.Ping", "second.Ping"}, {}},
        {"Field", "Take", 5, {"first.Take 5", "second.Take 5"}, {}},
        {"Field", "Take", std::string("five"), {"first.Take 0", "second.Take 0"}, {}},
        {"Sleeping", "Ping", {}, {"Sleeping.Ping"}, {}},
        {"Field", "Picked", {}, {}, {"SendMessage Picked has no receiver!"}},
        {"Bare", "Ping", {}, {}, {"SendMessage Ping has no receiver!"}},
    };
    for (const Case& c : cases) {
        // The handlers have run by the time this returns; no frame is needed before the journal is
        // checked.
        world().FindAny(c.target)->SendMessageByName(c.method, c.arg);
        EXPECT_EQ(TakeJournal(), c.journal) << c.target << " " << c.method;
        EXPECT_EQ(LogLines(), c.log) << c.target << " " << c.method;
    }
}

// A name carries the parameter of its method: sending it with another argument, delaying a
// call that needs one, or registering it on a method of another shape does not build.
template <class Name, class... Args>
concept Sendable = requires(engine::GameObject& object, Name name, Args... args) {
    object.SendMessage(name, args...);
};
template <class Name>
concept Delayable = requires(Probe& probe, Name name) {
    // Invoke takes a name and a delay but no argument, so only names of methods without a
    // parameter fit.
    probe.Invoke(name, 1.0f);
};
template <class Name, class Method>
concept Bindable = requires(engine::TypeBuilder<Probe>& builder, Name name, Method method) {
    builder.Message(name, method);
};

using Plain = engine::MessageName<void>;
using Counted = engine::MessageName<int>;
using Pointed = engine::MessageName<engine::GameObject&>;
using Worded = engine::MessageName<const std::string&>;

static_assert(Sendable<Plain> && !Sendable<Plain, int>);
static_assert(Sendable<Counted, int> && !Sendable<Counted> && !Sendable<Counted, std::string>);
// The method takes a GameObject&, but the sender passes an ObjectRef.
static_assert(Sendable<Pointed, engine::ObjectRef> && !Sendable<Pointed, int>);
static_assert(Sendable<Worded, std::string> && !Sendable<Worded, engine::ObjectRef>);
// Names known only as text have to go through SendMessageByName, which checks at run time.
static_assert(!Sendable<std::string_view>, "a bare string is no name");
static_assert(Delayable<Plain> && !Delayable<Counted> && !Delayable<std::string_view>);
static_assert(Bindable<Plain, decltype(&Probe::Ping)> && Bindable<Counted, decltype(&Probe::Take)>);
// The parameter must match in both directions: a name without one does not fit Take, and a name
// with an int does not fit Ping.
static_assert(!Bindable<Plain, decltype(&Probe::Take)> &&
              !Bindable<Counted, decltype(&Probe::Ping)>);
static_assert(!Bindable<Pointed, decltype(&Probe::Take)>);

TEST_F(MessageTest, TypedNamesCarryTheirArgument) {
    LoadObjects(json::array({Obj("Field", "Probe")}));
    TakeJournal();
    engine::GameObject& field = *world().FindAny("Field");
    // The int arrives unchanged, and the journal keeps the order of the two sends.
    field.SendMessage(kTake, 7);
    field.SendMessage(kPing);
    EXPECT_EQ(TakeJournal(), (Strings{"Field.Take 7", "Field.Ping"}));
}

}  // namespace
}  // namespace coretest
