/*
 * Keeps suspended routines in slots and delayed calls in a sorted list, and runs those that are
 * due when the caller passes in the current clock. RunSlot is the one place a routine advances,
 * both for its first step in Start and for later ones in Resume. Routines and calls may start or
 * stop others while they run, so slots are addressed by index, stopping only marks them, and
 * Resume sweeps the marked ones after its loop.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "engine/ObjectTable.h"
#include "engine/Registry.h"

namespace engine {

namespace {
// A frame step of 1/60 s is not exact in binary: a wait that is due on a frame boundary is
// taken as due when the clock is within this much of it.
constexpr double kClockSlack = 1e-6;
}  // namespace

Scheduler::Scheduler() {
    routines_.reserve(256);
    invokes_.reserve(256);
}

// The slot is filled in before the first step because that step may already stop its own owner or
// object, which is found through these fields.
void Scheduler::Start(Component& owner, Routine routine, const SchedulerClock& clock) {
    if (!routine.valid()) {
        return;
    }
    routines_.push_back({});
    RoutineSlot& slot = routines_.back();
    slot.routine = std::move(routine);
    slot.owner = &owner;
    slot.object = owner.gameObject().id();
    RunSlot(routines_.size() - 1, clock);
}

void Scheduler::RunSlot(std::size_t index, const SchedulerClock& clock) {
    // The routine runs from a local: anything it starts may grow routines_ and move the slots.
    Routine running = std::move(routines_[index].routine);
    routines_[index].running = true;
    const RoutineWait wait = running.Resume();
    // Looked up afresh: a reference taken before the step could dangle after routines_ grew.
    RoutineSlot& slot = routines_[index];
    slot.running = false;
    // Covers a routine that finished and one that was stopped during its own step; neither is
    // stored back.
    if (slot.stopped || running.done()) {
        slot.stopped = true;
        return;  // `running` ends here, after its last step
    }
    slot.routine = std::move(running);
    slot.kind = wait.kind;
    // No wait ends in the frame it began, so WaitSeconds(0) still skips to the next one. At frame
    // 120 and game time 2.0, WaitSeconds(0.5) gives readyFrame 121 and until 2.5.
    slot.readyFrame = clock.frame + 1;
    switch (wait.kind) {
        case RoutineWait::Kind::Frame:
            slot.until = 0;
            break;
        case RoutineWait::Kind::GameSeconds:
            slot.until = clock.gameTime + wait.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            slot.until = clock.realTime + wait.seconds;
            break;
    }
}

// Dropping the routine destroys its coroutine frame and the locals in it. A running one cannot be
// destroyed under its own feet, so only the flag is set and RunSlot discards it once it suspends.
void Scheduler::Stop(RoutineSlot& slot) {
    slot.stopped = true;
    if (!slot.running) {
        slot.routine = Routine();
    }
}

void Scheduler::StopOwner(const Component& owner) {
    for (RoutineSlot& slot : routines_) {
        if (slot.owner == &owner && !slot.stopped) {
            Stop(slot);
        }
    }
}

void Scheduler::StopObject(ObjectId object) {
    for (RoutineSlot& slot : routines_) {
        if (slot.object == object && !slot.stopped) {
            Stop(slot);
        }
    }
}

void Scheduler::Resume(const SchedulerClock& clock, const ObjectTable& objects) {
    // Fixed before the loop, so routines started by the ones resumed here are not visited in this
    // pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = routines_[i];
        if (slot.stopped || clock.frame < slot.readyFrame) {
            continue;
        }
        bool ready = false;
        switch (slot.kind) {
            case RoutineWait::Kind::Frame:
                ready = true;
                break;
            case RoutineWait::Kind::GameSeconds:
                // The game clock stands still at time scale 0, and so do these waits.
                ready = clock.gameDelta > 0 && clock.gameTime + kClockSlack >= slot.until;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = clock.realTime + kClockSlack >= slot.until;
                break;
        }
        if (!ready) {
            continue;
        }
        // A routine whose object is gone is dropped when its wait ends, without another step.
        if (!objects.Get(slot.object)) {
            Stop(slot);
            continue;
        }
        RunSlot(i, clock);
    }
    // Left until after the loop, since erasing inside it would shift the indexes still to be
    // visited.
    std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped && !s.running; });
}

// Game time left is divided by the time scale to get real seconds: a wait until 5 at game time 3
// and scale 0.5 is 4 real seconds away. Overdue waits come out negative and are raised to 0.
double Scheduler::SecondsToNextWake(const SchedulerClock& clock, float timeScale) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const RoutineSlot& slot : routines_) {
        if (slot.stopped) {
            continue;
        }
        switch (slot.kind) {
            case RoutineWait::Kind::Frame:
                return 0;
            case RoutineWait::Kind::GameSeconds:
                if (timeScale > 0) {
                    soonest = std::min(soonest, (slot.until - clock.gameTime) / timeScale);
                }
                break;
            case RoutineWait::Kind::RealSeconds:
                soonest = std::min(soonest, slot.until - clock.realTime);
                break;
        }
    }
    if (timeScale > 0 && !invokes_.empty()) {
        // The list is sorted by due time, so its front is the earliest call.
        soonest = std::min(soonest, (invokes_.front().due - clock.gameTime) / timeScale);
    }
    return std::max(0.0, soonest);
}

// Stopped slots stay in the list until the next sweep and must not be counted.
std::size_t Scheduler::routineCount() const {
    return std::size_t(std::count_if(routines_.begin(), routines_.end(),
                                     [](const RoutineSlot& s) { return !s.stopped; }));
}

void Scheduler::Invoke(Component& owner, const Method& method, double dueGameTime) {
    // upper_bound inserts behind calls with the same due time, so equal ones run in the order they
    // were scheduled.
    const auto at =
        std::upper_bound(invokes_.begin(), invokes_.end(), dueGameTime,
                         [](double due, const DelayedCall& call) { return due < call.due; });
    invokes_.insert(at, {&owner, owner.gameObject().id(), &method, dueGameTime, nextOrder_++});
}

void Scheduler::CancelInvokes(const Component& owner, const Method* method) {
    std::erase_if(invokes_, [&](const DelayedCall& call) {
        return call.owner == &owner && (!method || call.method == method);
    });
}

// Order numbers mark what was scheduled before this pass. With A due at 1 (order 1) and B at 2
// (order 2), passEnd is 3; at time 3, A runs and schedules C for 1.5 with order 3. C is stepped
// over, B runs, and C stays queued.
void Scheduler::RunDueInvokes(double gameTime, const ObjectTable& objects) {
    const std::uint64_t passEnd = nextOrder_;
    std::size_t i = 0;
    while (i < invokes_.size() && invokes_[i].due <= gameTime + kClockSlack) {
        if (invokes_[i].order >= passEnd) {
            ++i;
            continue;
        }
        // Copied and erased before the call, which may itself change invokes_.
        const DelayedCall call = invokes_[i];
        invokes_.erase(invokes_.begin() + std::ptrdiff_t(i));
        if (objects.Get(call.object)) {
            call.method->call(*call.owner, MessageArg{});
        }
        // The call may have scheduled or cancelled others: look again from the front.
        i = 0;
    }
}

// RunDueInvokes would skip these anyway, but until then they would count in invokeCount and
// SecondsToNextWake.
void Scheduler::DropInvokesOfGone(const ObjectTable& objects) {
    std::erase_if(invokes_, [&](const DelayedCall& call) { return !objects.Get(call.object); });
}

void Scheduler::Clear() {
    for (RoutineSlot& slot : routines_) {
        Stop(slot);
    }
    std::erase_if(routines_, [](const RoutineSlot& s) { return !s.running; });
    invokes_.clear();
}

}  // namespace engine
