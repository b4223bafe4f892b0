// The order of one frame: starts, updates, delayed calls, routines; clocks and time scale.
#include <limits>

#include "core_fixture.h"
#include "engine/Movie.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::json;

// The part before the first co_await runs inside StartRoutine itself, so "r0" is noted at the call
// and only "r1" waits for a later frame.
engine::Routine MarkNextFrame(Probe& p) {
    p.Note("r0");
    co_await engine::NextFrame();
    p.Note("r1");
}

// This routine has no end of its own, so once its ticks stop showing in the journal, the engine
// must have dropped it.
engine::Routine TickForever(Probe& p) {
    for (;;) {
        p.Note("tick");
        co_await engine::NextFrame();
    }
}

// The wait is taken by value, so the coroutine keeps its own copy while suspended. The probe is
// only referenced and must outlive the routine.
engine::Routine WaitThenMark(Probe& p, engine::RoutineWait wait) {
    co_await engine::WaitAwaiter{wait};
    p.Note("waited");
}

engine::Routine SwitchOwnObjectOff(Probe& p) {
    co_await engine::NextFrame();
    p.Note("before");
    // SetActive works at once, in the middle of this step: OnDisable is noted before the call
    // returns, and the step still runs on to its next co_await. "never" would show that the
    // routine was resumed after that.
    p.gameObject().SetActive(false);
    p.Note("after");
    co_await engine::NextFrame();
    p.Note("never");
}

class FrameTest : public CoreTest {
protected:
    Scripted& LoadScripted(const std::string& name = "S") {
        LoadObjects(json::array({Obj(name, "Scripted")}));
        // Dropping the entries made by the load lets a test start from an empty journal. Start is
        // not among them: it comes with the first frame, so hooks set after this call still catch
        // it.
        TakeJournal();
        return Get<Scripted>(name);
    }
    // Frames until the journal holds `event` (at most `limit`); the count of frames run.
    int FramesUntil(const std::string& event, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            // The journal is only looked at here, not emptied. A caller must clear it first, or an
            // older entry of the same name ends the search after one frame.
            const auto& j = Journal();
            if (std::find(j.begin(), j.end(), event) != j.end()) {
                return i;
            }
        }
        // -1 cannot be mistaken for a count, because a found event gives at least 1.
        return -1;
    }
};

TEST_F(FrameTest, RoutineWaitingAFrameResumesAfterThatFramesUpdate) {
    Scripted& s = LoadScripted();
    s.onStart = [](Scripted& self) {
        self.StartRoutine(MarkNextFrame(self));
        // With no delay the call is due at once, yet it still waits its turn in the frame:
        // "S.Mark" comes after "S.Update".
        self.Invoke(kMark, 0);
    };
    s.onUpdate = [](Scripted& self) { self.Note("Update"); };
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"S.Start", "S.r0", "S.Update", "S.Mark"}));
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"S.Update", "S.r1"}));
    Frames(1);
    // The routine returned after "r1", so the third frame has only the Update.
    EXPECT_EQ(TakeJournal(), (Strings{"S.Update"}));
}

TEST_F(FrameTest, UpdatesRunInHierarchyOrderForActiveEnabledStartedComponents) {
    LoadObjects(json::array({
        Obj("A", "Ticker", {{"children", json::array({Obj("A1", "Ticker")})}}),
        Obj("B", "Ticker"),
        Obj("Off", "Ticker", {{"active", false}}),
        Obj("C", "Ticker"),
    }));
    // This frame uses up the Start calls, which leaves only updates for the frame under test.
    Frames(1);
    TakeJournal();
    world().FindAny("C")->GetComponent<Ticker>()->SetEnabled(false);
    // B moves below A1 while C is disabled, so the order is parent before child: A, A1, B. C adds
    // only the OnDisable noted at the SetEnabled call, and Off adds nothing because it is
    // inactive.
    world().FindAny("B")->SetParent(world().FindAny("A/A1"));
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"C.OnDisable", "A.Update", "A1.Update", "B.Update"}));
}

TEST_F(FrameTest, DelayedCallIsDueOnTheGameClock) {
    Scripted& s = LoadScripted();
    Frames(1);
    TakeJournal();
    // The due time is computed from the clock before the call, in the same float type that the
    // checks below read.
    const float due = engine().time().time() + 0.5f;
    s.Invoke(kMark, 0.5f);
    const int frames = FramesUntil("S.Mark", 120);
    EXPECT_GE(engine().time().time(), due);
    // Going back one step of 1/60 s must land before the due time, which rules out a call that
    // came a frame late. Half a second is 30 such steps.
    EXPECT_LT(engine().time().time() - 1.0f / 60.0f, due) << "the first frame at or after due";
    EXPECT_EQ(frames, 30);
}

TEST_F(FrameTest, WholeSecondWaitsEndOnTheirFrameAfterLongPlay) {
    // A float clock would read 2.9999998 after 180 steps and end these a frame late; after an
    // hour of frames it would lose whole frames.
    Scripted& s = LoadScripted();
    // 60 * 60 * 60 is 216000 frames, or 3600 s of play at 1/60 s each.
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        engine().Frame({}, 1.0f / 60.0f);
    }
    TakeJournal();
    s.Invoke(kMark, 3.0f);
    // 3 s * 60 is 180 frames. The limit of 400 leaves room for a late call to report its real
    // count instead of -1.
    EXPECT_EQ(FramesUntil("S.Mark", 400), 180);
    // 3600 s plus 3 s gives 3603. The tolerance of 0.01 is smaller than one frame step of about
    // 0.0167, so a clock one frame off fails.
    EXPECT_NEAR(engine().time().time(), 3603.0f, 0.01f);
}

TEST_F(FrameTest, DelayedCallWaitsAtTimeScaleZeroAndRunsOnAnInactiveObject) {
    Scripted& s = LoadScripted();
    Frames(1);
    TakeJournal();
    engine().time().SetTimeScale(0);
    // A delay of 0 is already due by the clock, yet at time scale 0 the call is held back through
    // all 100 frames.
    s.Invoke(kMark, 0);
    s.gameObject().SetActive(false);
    Frames(100);
    EXPECT_EQ(TakeJournal(), (Strings{"S.OnDisable"}));
    engine().time().SetTimeScale(1);
    // The object is still inactive here. Delayed calls outlive deactivation, whereas routines are
    // ended by it.
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"S.Mark"}));
}

TEST_F(FrameTest, DelayedCallsRunInDueOrderAndGoWithTheirComponent) {
    LoadObjects(json::array({Obj("A", "Scripted"), Obj("B", "Scripted")}));
    Frames(1);
    TakeJournal();
    // At 1/60 s a frame, B.Ping is due after 6 frames, A.Mark after 12, B.Mark after 18 and A.Ping
    // after 24. The first 15 frames therefore run two calls, in order of due time and not of the
    // Invoke calls.
    Get<Scripted>("A").Invoke(kMark, 0.2f);
    Get<Scripted>("B").Invoke(kPing, 0.1f);
    Get<Scripted>("B").Invoke(kMark, 0.3f);
    Get<Scripted>("A").Invoke(kPing, 0.4f);
    // Cancelling goes by component and name: B's Ping and A's Mark stay due.
    Get<Scripted>("A").CancelInvoke(kPing);
    Frames(15);
    world().Destroy(*world().FindAny("B"));
    // 60 more frames pass both frame 18 and frame 24, so a call left over from the destroyed B or
    // the cancelled Ping would show.
    Frames(60);
    EXPECT_EQ(TakeJournal(), (Strings{"B.Ping", "A.Mark", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(FrameTest, InvokeOfAnUnknownMethodIsLogged) {
    Scripted& s = LoadScripted();
    LogLines();
    // No frame runs before the check, so the error has to come from Invoke itself and not from the
    // moment the call falls due.
    s.Invoke(engine::MessageName<void>("Nope"), 0);
    EXPECT_EQ(LogLines(), (Strings{"Invoke: Scripted has no method 'Nope'"}));
}

TEST_F(FrameTest, WaitsEndInTheFirstFrameTheirClockAllows) {
    using Kind = engine::RoutineWait::Kind;
    struct Case {
        const char* name;
        engine::RoutineWait wait;
        float timeScale;
        bool ends;
    };
    // At scale 0 the game clock stands still, and even a wait of zero game seconds does not end.
    // Real seconds and frame waits do not depend on the scale.
    const std::vector<Case> cases = {
        {"game seconds", {Kind::GameSeconds, 0.25f}, 1, true},
        {"game seconds, half speed", {Kind::GameSeconds, 0.25f}, 0.5f, true},
        {"game seconds at scale 0", {Kind::GameSeconds, 0.25f}, 0, false},
        {"zero game seconds at scale 0", {Kind::GameSeconds, 0}, 0, false},
        {"real seconds at scale 0", {Kind::RealSeconds, 0.25f}, 0, true},
        {"one frame at scale 0", {Kind::Frame, 0}, 0, true},
    };
    Scripted& s = LoadScripted();
    Frames(1);
    const engine::Time& time = engine().time();
    for (const Case& c : cases) {
        // The "S.waited" of the case before must go, or FramesUntil would find it at once.
        TakeJournal();
        engine().time().SetTimeScale(c.timeScale);
        const bool real = c.wait.kind == Kind::RealSeconds;
        // Start and end must be read from the clock the wait runs on, since the two drift apart at
        // any scale other than 1.
        const float start = real ? time.realtimeSinceStartup() : time.time();
        s.StartRoutine(WaitThenMark(s, c.wait));
        const int frames = FramesUntil("S.waited", 100);
        // A wait that did not end would otherwise finish in a later case, when the scale is above
        // 0 again, and be taken for that case's own.
        s.StopAllRoutines();
        if (!c.ends) {
            EXPECT_EQ(frames, -1) << c.name;
            continue;
        }
        ASSERT_GT(frames, 0) << c.name;
        const float now = real ? time.realtimeSinceStartup() : time.time();
        const float step = real ? time.unscaledDeltaTime() : time.deltaTime();
        EXPECT_GE(now, start + c.wait.seconds) << c.name;
        // A frame wait has 0 seconds and runs here at scale 0, where the step is 0 too, so the
        // time check could not hold. The number of frames is checked instead.
        if (c.wait.kind != Kind::Frame) {
            EXPECT_LT(now - step, start + c.wait.seconds) << c.name << ": not the first frame";
        } else {
            EXPECT_EQ(frames, 1) << c.name;
        }
    }
}

// How long a still window may sleep: until the first wait its clock will end, or the soonest
// change an Update said it makes, in real seconds; an Update that says nothing may change on
// any frame.
TEST_F(FrameTest, TheNextWakeIsTheFirstThingDue) {
    using Kind = engine::RoutineWait::Kind;
    const double never = std::numeric_limits<double>::infinity();
    // This is the answer handed in for an Update that declares nothing. At 0.1 it is sooner than
    // the 0.5 s wait beside it, so the last case shows which of the two was used.
    const double undeclared = 0.1;
    struct Case {
        const char* name;
        std::vector<engine::RoutineWait> waits;
        float invokeIn;  // game seconds, < 0: none
        float timeScale;
        std::optional<double> updateDue;
        double wake;
    };
    // Game seconds are turned into real ones by the scale: 0.5 at double speed is 0.25, and at
    // scale 0 the wait has no end, which gives infinity. An Update past due, at -0.5, is raised to
    // 0.
    const std::vector<Case> cases = {
        {"nothing waits", {}, -1, 1, never, never},
        {"game seconds", {{Kind::GameSeconds, 0.5f}}, -1, 1, never, 0.5},
        {"game seconds at double speed", {{Kind::GameSeconds, 0.5f}}, -1, 2, never, 0.25},
        {"game seconds at scale 0", {{Kind::GameSeconds, 0.5f}}, -1, 0, never, never},
        {"real seconds at scale 0", {{Kind::RealSeconds, 0.3f}}, -1, 0, never, 0.3},
        {"the sooner of two",
         {{Kind::GameSeconds, 0.5f}, {Kind::RealSeconds, 0.2f}},
         -1,
         1,
         never,
         0.2},
        {"a routine waiting a frame", {{Kind::RealSeconds, 2}, {Kind::Frame, 0}}, -1, 1, never, 0},
        {"a delayed call", {{Kind::GameSeconds, 0.5f}}, 0.25f, 1, never, 0.25},
        {"a delayed call at scale 0", {}, 0.25f, 0, never, never},
        {"an Update due before the routine", {{Kind::GameSeconds, 0.5f}}, -1, 1, 0.4, 0.4},
        {"an Update due after the routine", {{Kind::GameSeconds, 0.5f}}, -1, 1, 0.7, 0.5},
        {"an Update past due", {}, -1, 1, -0.5, 0},
        {"an Update that says nothing", {{Kind::GameSeconds, 0.5f}}, -1, 1, std::nullopt, 0.1},
    };
    Scripted& s = LoadScripted();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().time().SetTimeScale(c.timeScale);
        s.updateDueIn = c.updateDue;
        for (const engine::RoutineWait& wait : c.waits) {
            // StartRoutine runs up to the co_await, so the wait is already known to the world
            // without a frame in between.
            s.StartRoutine(WaitThenMark(s, wait));
        }
        if (c.invokeIn >= 0) {
            s.Invoke(kMark, c.invokeIn);
        }
        const double wake = world().SecondsToNextWake(undeclared);
        // Infinity needs its own branch: the difference of two infinities is NaN, which
        // EXPECT_NEAR does not accept.
        if (c.wake == never) {
            EXPECT_EQ(wake, never);
        } else {
            EXPECT_NEAR(wake, c.wake, 1e-6);
        }
        // Waits and calls left over from this case would count towards the next wake of the
        // following one.
        s.StopAllRoutines();
        s.CancelInvoke();
    }
    // Switched off, it says nothing for now.
    s.updateDueIn = std::nullopt;
    s.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(world().SecondsToNextWake(undeclared), never);
}

TEST_F(FrameTest, DeactivatingTheObjectEndsItsRoutines) {
    Scripted& s = LoadScripted();
    s.StartRoutine(TickForever(s));
    Frames(2);
    // The first tick comes from StartRoutine, before any frame. Each of the two frames then adds
    // one, with Start ahead of the first.
    EXPECT_EQ(TakeJournal(), (Strings{"S.tick", "S.Start", "S.tick", "S.tick"}));
    s.gameObject().SetActive(false);
    // Switching the object back on brings OnEnable, but neither a second Start nor the dropped
    // routine.
    s.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(TakeJournal(), (Strings{"S.OnDisable", "S.OnEnable"}));
}

TEST_F(FrameTest, RoutineThatSwitchesItsOwnObjectOffStopsSafely) {
    Scripted& s = LoadScripted();
    s.StartRoutine(SwitchOwnObjectOff(s));
    Frames(1);
    // The object is active again for the last three frames, so a missing "never" means the routine
    // is gone and not merely paused.
    s.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(TakeJournal(),
              (Strings{"S.Start", "S.before", "S.OnDisable", "S.after", "S.OnEnable"}));
}

TEST_F(FrameTest, RoutineOnAnInactiveObjectDoesNotStart) {
    LoadObjects(json::array({Obj("S", "Scripted", {{"active", false}})}));
    LogLines();
    Scripted& s = Get<Scripted>("S");
    s.StartRoutine(TickForever(s));
    Frames(2);
    // An empty journal shows that not even the part before the first co_await ran.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(LogLines(),
              (Strings{"StartRoutine: Scripted on 'S' is inactive; the routine does not run"}));
}

// Plays for a fixed number of frames.
class FakeMovie : public engine::MoviePlayer {
public:
    explicit FakeMovie(int frames) : left_(frames) {}
    void Play(std::string_view, engine::Color) override {}
    // The movie counts as playing from construction, without waiting for Play, so the very first
    // frame already belongs to it.
    bool isPlaying() const override { return left_ > 0; }
    void Advance(float) override {
        if (left_ > 0) {
            --left_;
            ++shown_;
        }
    }
    long framesShown() const override { return shown_; }

private:
    int left_;
    long shown_ = 0;
};

TEST_F(FrameTest, NothingOfTheSceneRunsWhileTheMovieIsPlaying) {
    engine::EngineBackends backends;
    backends.movie = std::make_unique<FakeMovie>(3);
    StartEngine(std::move(backends));
    LoadObjects(json::array({Obj("T", "Ticker")}));
    TakeJournal();
    engine::InputEvents press;
    press.pointerDown = true;
    press.keyDown[std::size_t(engine::Key::Escape)] = true;
    // Three frames match the three the movie was given. The last one still belongs to the movie,
    // although its Advance brings the count to 0.
    for (int i = 0; i < 3; ++i) {
        Frames(1, press);  // pressed anew in every frame
    }
    EXPECT_TRUE(TakeJournal().empty());
    // Both clocks stay at zero during the movie, so the scene's first frame afterwards is number
    // 1, with Start and Update as usual.
    EXPECT_EQ(engine().time().frameCount(), 0);
    EXPECT_EQ(engine().time().realtimeSinceStartup(), 0);
    EXPECT_FALSE(engine().input().GetKeyDown(engine::Key::Escape));
    EXPECT_EQ(engine().movie().framesShown(), 3);
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"T.Start", "T.Update"}));
    EXPECT_EQ(engine().time().frameCount(), 1);
}

TEST_F(FrameTest, QuitFlushesTheStoreAtTheEndOfTheFrame) {
    config_.dataFolder = assets() / "data";
    StartEngine();
    engine().store().SetInt("Scores", 7);
    // SQLite keeps fresh writes in this write-ahead log beside the database. Size 0 after the
    // frame means they were moved over and the log was cut back.
    const fs::path wal = assets() / "data/prefs.sqlite-wal";
    ASSERT_GT(fs::file_size(wal), 0u) << "the write sits in the log until flushed";
    engine().platform().Quit();
    Frames(1);
    EXPECT_TRUE(engine().platform().quitRequested());
    EXPECT_EQ(fs::file_size(wal), 0u);
}

}  // namespace
}  // namespace coretest
