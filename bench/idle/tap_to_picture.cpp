// Tap-to-picture latency on a real X display: presses the left mouse button through XTest and
// times until a probe rectangle of the screen differs from what it showed before the press,
// which is when the X server holds the new picture. Taps alternate between the points given
// (one opens a panel, the next closes it), a gap apart so that the window is still again; the
// pointer moves to the next point right after a tap, so the press itself comes to a still
// window as a finger's would. The first taps of a point (--warmup-taps, 1) are not counted:
// the pictures they show may still be made then.
//
//   tap_to_picture [--taps N] [--warmup-taps N] [--gap S] [--probe X Y W H] X1 Y1 [X2 Y2 ...]
//
// Prints each tap's milliseconds, then the median, mean and range. Exits 1 when a counted tap
// changes nothing within a second (a warm-up tap: five seconds).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Rect {
    int x = 860, y = 430, width = 200, height = 60;
};

struct Point {
    int x = 0, y = 0;
};

std::vector<char> Grab(Display* display, const Rect& probe) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), probe.x, probe.y,
                              unsigned(probe.width), unsigned(probe.height), AllPlanes, ZPixmap);
    if (!image) {
        return {};
    }
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

// Milliseconds from the press to a changed probe; negative when nothing changed in time.
double TimeTap(Display* display, const Rect& probe, double limitMs) {
    const std::vector<char> before = Grab(display, probe);
    const Clock::time_point pressed = Clock::now();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    double ms = -1;
    for (;;) {
        const double elapsed =
            std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        if (elapsed > limitMs) {
            break;
        }
        if (Grab(display, probe) != before) {
            ms = elapsed;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    return ms;
}

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

int Usage() {
    std::fprintf(
        stderr, "usage: tap_to_picture [--taps N] [--gap S] [--probe X Y W H] X1 Y1 [X2 Y2 ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int taps = 10, warmupTaps = 1;
    double gap = 1.5;
    Rect probe;
    std::vector<Point> points;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--taps" && i + 1 < argc) {
            taps = std::atoi(argv[++i]);
        } else if (arg == "--warmup-taps" && i + 1 < argc) {
            warmupTaps = std::atoi(argv[++i]);
        } else if (arg == "--gap" && i + 1 < argc) {
            gap = std::atof(argv[++i]);
        } else if (arg == "--probe" && i + 4 < argc) {
            probe = {std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]),
                     std::atoi(argv[i + 4])};
            i += 4;
        } else if (i + 1 < argc && arg[0] != '-') {
            points.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1])});
            ++i;
        } else {
            return Usage();
        }
    }
    if (points.empty() || taps <= 0 || warmupTaps < 0 || probe.width <= 0 || probe.height <= 0) {
        return Usage();
    }
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "tap_to_picture: no X display with XTest\n");
        return 2;
    }
    std::vector<double> times;
    XTestFakeMotionEvent(display, -1, points[0].x, points[0].y, CurrentTime);
    XFlush(display);
    Pause(gap);
    const int warmups = warmupTaps * int(points.size());
    for (int tap = 0; tap < warmups + taps; ++tap) {
        const bool counted = tap >= warmups;
        const double ms = TimeTap(display, probe, counted ? 1000 : 5000);
        const Point& next = points[std::size_t(tap + 1) % points.size()];
        XTestFakeMotionEvent(display, -1, next.x, next.y, CurrentTime);
        XFlush(display);
        const std::string name =
            counted ? "tap " + std::to_string(tap - warmups + 1) : "warm-up tap";
        if (ms < 0) {
            std::printf("%s: no change in time\n", name.c_str());
            XCloseDisplay(display);
            return 1;
        }
        std::printf("%s: %.1f ms\n", name.c_str(), ms);
        std::fflush(stdout);
        if (counted) {
            times.push_back(ms);
        }
        Pause(gap);
    }
    XCloseDisplay(display);
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(n);
    std::printf("median %.1f ms, mean %.1f ms, %.1f-%.1f ms over %zu taps\n", median, mean,
                times.front(), times.back(), n);
    return 0;
}
