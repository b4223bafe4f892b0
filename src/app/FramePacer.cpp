#include "app/FramePacer.h"

#include <thread>

namespace app {

FramePacer::FramePacer(double intervalSeconds)
    : interval_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(intervalSeconds > 0 ? intervalSeconds : 1.0 / 60.0))),
      frameStart_(Clock::now()),
      lastBegin_(frameStart_) {}

float FramePacer::BeginFrame() {
    const Clock::time_point now = Clock::now();
    const float delta = std::chrono::duration<float>(now - lastBegin_).count();
    lastBegin_ = now;
    frameStart_ = now;
    return delta;
}

void FramePacer::EndFrame(bool presentWaited) {
    const Clock::duration spent = Clock::now() - frameStart_;
    // A present that returns well before a refresh interval did not wait for the display
    // (minimised window, a driver without vsync): pace by sleeping instead.
    if (presentWaited && spent * 2 >= interval_) {
        return;
    }
    std::this_thread::sleep_until(frameStart_ + interval_);
}

}  // namespace app
