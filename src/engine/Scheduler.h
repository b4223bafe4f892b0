#pragma once
// The one scheduler for routines and delayed calls. Both are tied to their owner's object by
// its id: once the object is gone they never run again.

#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class ObjectTable;
struct Method;

// The clocks a wait is measured against, as of the current frame.
struct SchedulerClock {
    double gameTime = 0;
    double realTime = 0;
    float gameDelta = 0;
    long frame = 0;
};

class Scheduler {
public:
    Scheduler();

    // Runs the routine at once up to its first wait and keeps it when it waits.
    void Start(Component& owner, Routine routine, const SchedulerClock& clock);
    void StopOwner(const Component& owner);
    void StopObject(ObjectId object);
    // Resumes, in start order, the routines started before this call whose wait is over.
    void Resume(const SchedulerClock& clock, const ObjectTable& objects);

    void Invoke(Component& owner, const Method& method, double dueGameTime);
    void CancelInvokes(const Component& owner, const Method* method);  // nullptr: all
    // Runs the calls due by gameTime in due order; calls scheduled meanwhile wait for the next
    // frame even when already due.
    void RunDueInvokes(double gameTime, const ObjectTable& objects);
    void DropInvokesOfGone(const ObjectTable& objects);
    // Real seconds until the first routine or call is due (0: one waits for a frame; infinity:
    // none waits on a clock that runs at this time scale).
    double SecondsToNextWake(const SchedulerClock& clock, float timeScale) const;

    void Clear();
    std::size_t routineCount() const;
    std::size_t invokeCount() const { return invokes_.size(); }

private:
    struct RoutineSlot {
        Routine routine;  // empty while it runs: the running one lives on the resumer's stack
        const Component* owner = nullptr;
        ObjectId object;
        RoutineWait::Kind kind = RoutineWait::Kind::Frame;
        double until = 0;
        long readyFrame = 0;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedCall {
        Component* owner = nullptr;
        ObjectId object;
        const Method* method = nullptr;
        double due = 0;
        std::uint64_t order = 0;
    };
    void RunSlot(std::size_t index, const SchedulerClock& clock);
    static void Stop(RoutineSlot& slot);

    std::vector<RoutineSlot> routines_;
    std::vector<DelayedCall> invokes_;  // sorted by (due, order)
    std::uint64_t nextOrder_ = 1;
};

}  // namespace engine
