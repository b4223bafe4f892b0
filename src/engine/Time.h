#pragma once

namespace engine {

// The game clock (scaled) and the real clock (unscaled), in seconds since start. The clocks add
// up in double so that 180 frames of 1/60 s read as 3 s, not 2.9999998, and hours of play keep
// their precision; the game reads them as float.
class Time {
public:
    float time() const { return float(time_); }  // game clock
    float realtimeSinceStartup() const { return float(realTime_); }
    double exactTime() const { return time_; }
    double exactRealtime() const { return realTime_; }
    float deltaTime() const { return delta_; }  // game delta of this frame
    float unscaledDeltaTime() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long frameCount() const { return frames_; }

    static constexpr float kMaxRealDelta = 1.0f / 3.0f;

    // Engine only: advance both clocks by one frame of realDelta seconds (capped; a negative
    // or NaN delta counts as 0, so the clocks never run backwards).
    void Advance(float realDelta) {
        realDelta_ = realDelta > kMaxRealDelta ? kMaxRealDelta : (realDelta > 0 ? realDelta : 0);
        delta_ = realDelta_ * timeScale_;
        realTime_ += double(realDelta_);
        time_ += double(realDelta_) * double(timeScale_);
        ++frames_;
    }

    // Engine only: the clocks as a recorded run found them, so that it plays again as it was.
    void Restore(double time, double realTime, float timeScale) {
        time_ = time;
        realTime_ = realTime;
        SetTimeScale(timeScale);
    }

private:
    double time_ = 0, realTime_ = 0;
    float delta_ = 0, realDelta_ = 0, timeScale_ = 1;
    long frames_ = 0;
};

}  // namespace engine
