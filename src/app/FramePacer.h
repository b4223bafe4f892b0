#pragma once

#include <chrono>

namespace app {

// Keeps the window loop at the display rate without spinning: after a frame that the display
// did not hold back (vsync off, or nothing was presented), it sleeps to the frame's deadline.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double intervalSeconds);
    // Seconds since the previous call (the frame's real delta); starts the next frame.
    float BeginFrame();
    // Ends the frame; `presentWaited` says the frame was presented with vsync on.
    void EndFrame(bool presentWaited);

private:
    Clock::duration interval_;
    Clock::time_point frameStart_;
    Clock::time_point lastBegin_;
};

}  // namespace app
