// The world's side of routines and delayed calls (checks, clocks and the scheduler), and when a
// still screen must wake next.
#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/WorldImpl.h"

namespace engine {

namespace {

// A fresh snapshot for each scheduler call, so all four values come from the same frame.
SchedulerClock ClockNow(const Time& time) {
    return {time.exactTime(), time.exactRealtime(), time.deltaTime(), time.frameCount()};
}

std::string OwnerName(const Component& c) {
    return c.type().name() + " on '" + c.gameObject().name() + "'";
}

}  // namespace

// Takes the routine by value and hands it on to the scheduler. An empty routine is ignored without
// a word, while an inactive owner is logged as an error.
void World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return;
    }
    GameObject& object = owner.gameObject();
    // Stricter than Invoke, which asks only that the object is in the world: an inactive object
    // there can still be given delayed calls.
    if (!object.inWorld_ || !object.activeInHierarchy()) {
        log().Error("StartRoutine: " + OwnerName(owner) + " is inactive; the routine does not run");
        return;
    }
    impl_->scheduler.Start(owner, std::move(routine), ClockNow(context().time()));
}

void World::StopRoutines(const Component& owner) {
    impl_->scheduler.StopOwner(owner);
}

void World::ResumeRoutines(float /*gameTime*/, float /*realTime*/) {
    // The engine's exact clocks, not the float copies the caller passes.
    impl_->scheduler.Resume(ClockNow(context().time()), impl_->objects);
}

// Takes the minimum over the scheduler, the started components and the playing animations.
// `undeclared` is the wait for whatever cannot name its own time. With undeclared 0.02, a
// scheduler wait of 2.0 and a component due in 0.5, the result is 0.5; one playing animation
// brings it down to 0.02.
double World::SecondsToNextWake(double undeclared) const {
    const Time& time = context().time();
    double soonest = impl_->scheduler.SecondsToNextWake(ClockNow(time), time.timeScale());
    if (impl_->listsDirty) {
        return std::min(soonest, undeclared);  // objects came or went since the lists were made
    }
    for (const Component* c : impl_->updates) {
        if (c->live_ && c->started_) {
            // An overdue component (say -0.2) counts as 0, so the result is not pulled below zero
            // here; one that gives no time counts as `undeclared`.
            soonest = std::min(soonest, std::max(0.0, c->UpdateDueIn().value_or(undeclared)));
        }
    }
    for (const Animation* animation : impl_->animations) {
        if (static_cast<const Component*>(animation)->live_ && animation->isPlaying()) {
            soonest = std::min(soonest, undeclared);
        }
    }
    for (const Armature* armature : impl_->armatures) {
        if (static_cast<const Component*>(armature)->live_ && armature->animation().isPlaying()) {
            soonest = std::min(soonest, undeclared);
        }
    }
    return soonest;
}

// The name is resolved now, so an unknown method is reported at the call and not when it would
// fall due. The scheduler gets an absolute game time: at 10.0 with a delay of 1.5 that is 11.5.
void World::Invoke(Component& owner, std::string_view method, float delaySeconds) {
    if (!owner.gameObject().inWorld_) {
        log().Error("Invoke: " + OwnerName(owner) + " is not in the scene; '" +
                    std::string(method) + "' does not run");
        return;
    }
    // NaN would carry through the addition below, and a NaN due time compares false with every
    // clock value.
    if (std::isnan(delaySeconds)) {
        log().Error("Invoke: '" + std::string(method) + "' with no delay (NaN) does not run");
        return;
    }
    const Method* m = owner.type().FindMethod(method);
    if (!m) {
        log().Error("Invoke: " + owner.type().name() + " has no method '" + std::string(method) +
                    "'");
        return;
    }
    impl_->scheduler.Invoke(owner, *m, context().time().exactTime() + delaySeconds);
}

// An empty name passes nullptr in place of one method. A name the type does not have cancels
// nothing and logs nothing.
void World::CancelInvoke(const Component& owner, std::string_view method) {
    if (method.empty()) {
        impl_->scheduler.CancelInvokes(owner, nullptr);
        return;
    }
    if (const Method* m = owner.type().FindMethod(method)) {
        impl_->scheduler.CancelInvokes(owner, m);
    }
}

void World::RunDueInvokes(float /*gameTime*/) {
    // Nothing is due while the time scale holds the game clock.
    if (context().time().deltaTime() <= 0) {
        return;
    }
    impl_->scheduler.RunDueInvokes(context().time().exactTime(), impl_->objects);
}

}  // namespace engine
