// Scene loads: deferred requests, rosters and letter case, survivors, malformed files, finding.
#include "core_fixture.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::json;

engine::Routine Tick(Probe& p) {
    for (;;) {
        // The wait comes before the note, so StartRoutine itself leaves nothing in the journal and
        // the first tick belongs to the next frame.
        co_await engine::NextFrame();
        p.Note("tick");
    }
}

class SceneTest : public CoreTest {
protected:
    void SetUp() override {
        // "level_1" stands in both rosters, at index 3 in main and 0 in classic, so a test can
        // tell which roster a name was looked up in.
        WriteRosters({{"main", {"Privacy", "Splash", "ChooseTheGame", "level_1"}},
                      {"classic", {"level_1", "level_2"}}});
        for (const auto& [roster, names] : std::map<std::string, Strings>{
                 {"main", {"Privacy", "Splash", "ChooseTheGame", "level_1"}},
                 {"classic", {"level_1", "level_2"}}}) {
            for (const auto& name : names) {
                // Each scene holds one object named after its roster and scene, so a journal entry
                // such as "main.Splash.Awake" tells which scene it came from.
                WriteScene(roster, name, json::array({Obj(roster + "." + name, "Scripted")}));
            }
        }
    }
    std::string Active() const {
        // The cast is there only because this method is const; the scene is read and not changed.
        const engine::Scene& s = const_cast<SceneTest*>(this)->world().activeScene();
        return s.roster + "/" + s.name + "#" + std::to_string(s.buildIndex);
    }
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndTheLastRequestWins) {
    ASSERT_TRUE(world().LoadSceneNow("main", 0));
    Frames(1);
    auto& s = Get<Scripted>("main.Privacy");
    std::string seenDuringFrame;
    s.onUpdate = [&](Scripted&) {
        // Both requests are made within one Update. The second replaces the first, and the active
        // scene is still the old one when it is read right after them.
        world().LoadScene("Splash");
        world().LoadScene("choosethegame");
        seenDuringFrame = Active();
    };
    Frames(1);
    EXPECT_EQ(seenDuringFrame, "main/Privacy#0");
    // The lower-case request found the roster's entry, and the scene carries the roster's spelling
    // and index.
    EXPECT_EQ(Active(), "main/ChooseTheGame#2");
    EXPECT_FALSE(world().hasPendingLoad());
}

TEST_F(SceneTest, NamesAndIndicesResolveInTheActiveRosterFirst) {
    struct Case {
        const char* from;  // roster of the active scene
        std::variant<std::string, int> request;
        std::string expected;  // "" = refused
    };
    // A name is looked up in the active roster first and then in main, so "Privacy" is found from
    // classic, but "level_2" is not found from main without its "Classic/" prefix. An index counts
    // in the active roster alone: 2 is refused from classic, which has only 0 and 1, although main
    // has a scene there.
    const std::vector<Case> cases = {
        {"main", std::string("SPLASH"), "main/Splash#1"},
        {"main", std::string("level_1"), "main/level_1#3"},
        {"classic", std::string("Level_1"), "classic/level_1#0"},
        {"classic", std::string("Privacy"), "main/Privacy#0"},
        {"main", std::string("Classic/LEVEL_2"), "classic/level_2#1"},
        {"main", std::string("level_2"), ""},
        {"main", std::string("Nowhere"), ""},
        {"classic", 1, "classic/level_2#1"},
        {"main", 2, "main/ChooseTheGame#2"},
        {"classic", 2, ""},
        {"main", -1, ""},
    };
    for (const Case& c : cases) {
        // Every case starts again from scene 0 of its roster, whatever the case before loaded.
        ASSERT_TRUE(world().LoadSceneNow(c.from, 0));
        const std::string before = Active();
        // This drops the lines logged so far, so that the count below covers only the request.
        LogLines();
        if (const auto* name = std::get_if<std::string>(&c.request)) {
            world().LoadScene(*name);
        } else {
            world().LoadScene(std::get<int>(c.request));
        }
        Frames(1);
        if (c.expected.empty()) {
            EXPECT_EQ(Active(), before);
            // A refused request leaves the active scene in place and costs exactly one log line.
            EXPECT_EQ(LogLines().size(), 1u) << "one error line for a refused request";
        } else {
            EXPECT_EQ(Active(), c.expected);
        }
    }
}

TEST_F(SceneTest, SurvivorsKeepTheirRoutinesWhileTheOldSceneGoesWithItsOwn) {
    WriteScene("main", "Privacy",
               json::array({Obj("Keeper", "Scripted", {{"children", json::array({Obj("Kid")})}}),
                            Obj("Old", "Scripted")}));
    ASSERT_TRUE(world().LoadSceneNow("main", 0));
    Frames(1);
    TakeJournal();
    auto& keeper = Get<Scripted>("Keeper");
    auto& old = Get<Scripted>("Old");
    keeper.StartRoutine(Tick(keeper));
    old.StartRoutine(Tick(old));
    // Both objects get the same call with the same delay, so what differs later comes from
    // surviving the load and not from timing.
    old.Invoke(kMark, 0.5f);
    keeper.Invoke(kMark, 0.5f);
    world().DontDestroyOnLoad(keeper.gameObject());
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"Keeper.tick", "Old.tick"}));

    world().LoadScene("Splash");
    Frames(1);
    // The load comes after the routines of its frame: both objects tick once more, then the old
    // scene goes, then the new one wakes. Start of the new object is not in the list, as it waits
    // for the next frame.
    EXPECT_EQ(TakeJournal(), (Strings{"Keeper.tick", "Old.tick", "Old.OnDisable", "Old.OnDestroy",
                                      "main.Splash.Awake", "main.Splash.OnEnable"}));
    // Two frames have passed since the Invoke calls, so the 0.5 s, or 30 frames, run out on the
    // 28th of these.
    Frames(30);
    const Strings journal = TakeJournal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Keeper.tick"), 30);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Keeper.Mark"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Old.tick"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Old.Mark"), 0);
    EXPECT_EQ(world().Find("Keeper"), &keeper.gameObject());
    // The child was not named in the DontDestroyOnLoad call; it survives with its parent.
    EXPECT_NE(world().FindAny("Keeper/Kid"), nullptr);
    EXPECT_EQ(world().Find("Old"), nullptr);
    // The survivor now belongs to a scene of its own, apart from the one just loaded.
    EXPECT_EQ(keeper.gameObject().scene()->name, "DontDestroyOnLoad");
}

TEST_F(SceneTest, MalformedFileNamesFileAndPlaceAndKeepsTheSceneThatWasThere) {
    // This prefab has to exist so that the case with "components" beside it fails on that key and
    // not on a missing prefab.
    WriteAsset("prefabs/Good.json", R"({"name": "Good"})");
    const json probe = {{"type", "Probe"}};
    struct Case {
        std::string text;
        std::string place;
    };
    // The wrapper is a well-formed scene, so the objects passed in are the only cause of the
    // error.
    const auto scene = [](const json& objects) {
        return json{{"name", "Splash"}, {"objects", objects}}.dump();
    };
    // Broken syntax is reported by line and column, broken content by a path into the file, with
    // list positions counted from 0: "/objects/1/components/0/label" is the label of the first
    // component of the second object.
    const std::vector<Case> cases = {
        {"{\"name\": \"Splash\",\n \"objects\": [ {\"name\": \"A\",, } ] }", "line 2, column"},
        {"[1, 2]", "expected an object"},
        // Found by fuzzing: a number no type holds escaped the reader as an exception.
        {"{\"name\": \"Splash\", \"objects\": [], \"n\": 4E44441111111111111111}",
         "number overflow parsing '4E44441111111111111111'"},
        {scene(json::array({{{"name", "A"}, {"components", {{{"type", "Nope"}}}}}})),
         "/objects/0/components/0/type: unknown component type 'Nope'"},
        {scene(json::array({{{"name", "A"}, {"components", {{{"type", "Probe"}, {"speed", 2}}}}}})),
         "/objects/0/components/0/speed: unknown field 'speed' of Probe"},
        {scene(json::array(
             {Obj("A"), {{"name", "B"}, {"components", {{{"type", "Probe"}, {"label", 3}}}}}})),
         "/objects/1/components/0/label: expected a string"},
        {scene(json::array(
             {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"other", "A/Ghost"}}}}}})),
         "/objects/0/components/0/other: no object 'A/Ghost' in this file"},
        {scene(json::array({{{"name", "A"}, {"components", {{{"type", "Probe"}, {"buddy", "B"}}}}},
                            Obj("B", "")})),
         "/objects/0/components/0/buddy: object 'B' has no component of the field's type"},
        {scene(json::array(
             {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"tint", "#12345"}}}}}})),
         "/objects/0/components/0/tint: expected a colour"},
        {scene(
             json::array({{{"name", "A"}, {"children", {{{"name", "B"}, {"postion", {1, 2}}}}}}})),
         "/objects/0/children/0/postion: unknown key 'postion' of an object"},
        {scene(json::array({{{"prefab", "Missing"}}})), "/objects/0/prefab: no prefab 'Missing'"},
        {scene(json::array({{{"prefab", "Good"}, {"components", json::array()}}})),
         "/objects/0/components: unknown key 'components' beside a prefab"},
        {json{{"objects", json::array()}}.dump(), "a scene needs a \"name\""},
    };
    ASSERT_TRUE(world().LoadSceneNow("main", 0));
    for (const Case& c : cases) {
        // Each case overwrites the same file and requests it again, so the scene text has to be
        // read anew at every load.
        const fs::path file = WriteAsset("scenes/main/Splash.json", c.text);
        LogLines();
        world().LoadScene("Splash");
        Frames(1);
        // The new file is rejected before the old scene is given up, so Privacy is still active
        // after each failure.
        EXPECT_EQ(Active(), "main/Privacy#0") << c.place;
        const std::string log = LogText();
        // A substring is enough here: the column number and the rest of a parser's message are
        // left open.
        EXPECT_NE(log.find(file.string() + ": " + c.place), std::string::npos)
            << "wanted " << c.place << " in:\n"
            << log;
    }
}

TEST_F(SceneTest, CommentsAreAllowedInSceneFiles) {
    WriteAsset("scenes/main/Splash.json", R"({
        // the splash
        "name": "Splash", /* its objects: */ "objects": [{"name": "Logo"}]
    })");
    // Index 1 is Splash in main's roster. LoadSceneNow loads at once, so Logo can be looked up
    // without running a frame.
    ASSERT_TRUE(world().LoadSceneNow("main", 1)) << LogText();
    EXPECT_NE(world().Find("Logo"), nullptr);
}

TEST_F(SceneTest, FindingByNameTagTypeAndPath) {
    // The inactive Twin stands first in the file, so a search that took the first match without
    // regard to its state would return the wrong one.
    WriteScene(
        "main", "Privacy",
        json::array({
            Obj("Twin", "", {{"active", false}, {"tag", "Anti"}}),
            Obj("Box", "", {{"children", json::array({Obj("Twin", "Ticker", {{"tag", "Anti"}})})}}),
            Obj("Shut", "", {{"active", false}, {"children", json::array({Obj("Inside")})}}),
        }));
    ASSERT_TRUE(world().LoadSceneNow("main", 0));
    engine::GameObject* activeTwin = world().FindAny("Box/Twin");
    ASSERT_NE(activeTwin, nullptr);
    EXPECT_EQ(world().Find("Twin"), activeTwin) << "the first active one";
    EXPECT_EQ(world().FindWithTag("Anti"), activeTwin);
    EXPECT_EQ(world().FindAny("Twin"), activeTwin) << "active ones first";
    // Inside is not switched off itself, but its parent is, and that is enough for Find to pass it
    // over. FindAny still reaches it, by name or by path.
    EXPECT_EQ(world().Find("Inside"), nullptr);
    ASSERT_NE(world().FindAny("Inside"), nullptr);
    EXPECT_EQ(world().FindAny("Shut/Inside"), world().FindAny("Inside"));
    EXPECT_EQ(world().FindAny("Box/Nothing"), nullptr);
    EXPECT_EQ(world().FindObjectOfType<Ticker>(), activeTwin->GetComponent<Ticker>());
    // The object stays active; disabling the component alone hides it from FindObjectOfType.
    activeTwin->GetComponent<Ticker>()->SetEnabled(false);
    EXPECT_EQ(world().FindObjectOfType<Ticker>(), nullptr);
}

}  // namespace
}  // namespace coretest
