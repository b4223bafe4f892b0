/*
 * Plays small clips through the FFmpeg movie player and checks pictures shown, running time, sound
 * handed over, log lines and the loading of the player's module. The fixture gives each test its
 * own folder and builds a player over an audio layer that only records; a test then calls Play and
 * drives time itself through Advance. Clips come from the ffmpeg command line tool, so tests that
 * need one skip when it is absent. One test goes through a whole engine with the software renderer
 * to look at the pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sanitized.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Keeps what the player hands to the audio layer.
class RecordingAudio : public engine::AudioBackend {
public:
    struct Played {
        int channels, sampleRate;
        float length;
    };
    // Borrowed from the fixture, which must keep the vector alive as long as this backend.
    std::vector<Played>* played;
    explicit RecordingAudio(std::vector<Played>& out) : played(&out) {}
    Voice Play(const engine::AudioClip& clip, float, bool, float) override {
        played->push_back({clip.channels, clip.sampleRate, clip.length()});
        return int(played->size()) - 1;
    }
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}
    // No voice ever plays or moves on, so a movie's progress in these tests can come only from the
    // deltas given to Advance.
    bool IsPlaying(Voice) const override { return false; }
    float Position(Voice) const override { return 0; }
    void SetListenerVolume(float) override {}
    void Update() override {}
};

bool HaveFfmpeg() {
    return std::system("ffmpeg -version > /dev/null 2>&1") == 0;
}

// A clip of solid `colour` with a tone, made by the ffmpeg tool.
bool MakeClip(const fs::path& file, const std::string& colour, const std::string& size, int fps,
              double seconds, const std::string& extra = "") {
    // One text for both inputs, so picture and tone are equally long; 0.5 becomes "0.500000".
    const std::string d = std::to_string(seconds);
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i color=c=" + colour + ":size=" + size +
        ":rate=" + std::to_string(fps) + ":d=" + d + " -f lavfi -i sine=frequency=440:d=" + d +
        " -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest " + extra + " '" + file.string() + "'";
    return std::system(command.c_str()) == 0 && fs::exists(file);
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        // The cast keeps a byte above 0x7f from widening as a negative number and setting every
        // higher bit. The bytes 00 00 AC 44 give 44100. The caller must make sure that four bytes
        // are there.
        value = value << 8 | std::uint8_t(bytes[i]);
    }
    return value;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    // Fills from the last byte back, as the lowest eight bits belong at the end.
    for (int i = 3; i >= 0; --i, value >>= 8) {
        bytes[at + std::size_t(i)] = char(value & 0xff);
    }
}

// Rewrites an MP4 clip (made without an edit list) so its sound track states 2^32-1 seconds:
// the track counts in whole seconds and each of its samples lasts that long over their number.
// The pictures and the coded sound are left as they are.
bool ClaimEndlessSound(const fs::path& file, std::uint32_t sampleRate) {
    std::string bytes = support::ReadWholeFile(file);
    std::size_t header = 0;
    // Offsets count from the box's four-letter name: in a version 0 header the time scale lies at
    // +16 and the duration at +20. A sound track's time scale is its sample rate, which tells it
    // from the video track, so the loop passes over headers with another scale.
    while ((header = bytes.find("mdhd", header + 1)) != std::string::npos &&
           BigEndian(bytes, header + 16) != sampleRate) {
    }
    // The first time table after the sound's header is that track's own. If no header matched,
    // this search starts at npos and finds nothing either.
    const std::size_t table = bytes.find("stts", header);
    if (header == std::string::npos || table == std::string::npos) {
        return false;
    }
    PutBigEndian(bytes, header + 16, 1);  // time scale
    PutBigEndian(bytes, header + 20, 0xffffffff);
    // The entry count lies at +8 and the entries start at +12, eight bytes each: a number of
    // samples, then the duration of each one.
    const std::uint32_t entries = BigEndian(bytes, table + 8);
    std::uint32_t samples = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        samples += BigEndian(bytes, table + 12 + 8 * i);
    }
    for (std::uint32_t i = 0; i < entries && samples > 0; ++i) {
        // With 23 samples each gets 4294967295 / 23 = 186737708 seconds. The loop's test on
        // samples keeps an empty table from dividing by zero.
        PutBigEndian(bytes, table + 16 + 8 * i, 0xffffffffu / samples);
    }
    // Only values were overwritten, so the size is the same and the file's stored offsets still
    // hold.
    std::ofstream(file, std::ios::binary) << bytes;
    return true;
}

// Pictures the container says the video stream holds.
long ContainerFrames(const fs::path& file) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.string().c_str(), nullptr, nullptr) < 0) {
        // A failed open leaves no context to close. The caller asks for more than 0, which rejects
        // this -1 as well as the 0 a container gives when it does not state the number.
        return -1;
    }
    avformat_find_stream_info(format, nullptr);
    long frames = -1;
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video >= 0) {
        frames = long(format->streams[video]->nb_frames);
    }
    avformat_close_input(&format);
    return frames;
}

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("movie_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "movies");
    }
    void TearDown() override {
        player_.reset();
        audio_.reset();
        fs::remove_all(dir_);
    }
    // Builds a new player and audio layer on each call, so a reference from an earlier call is
    // dead afterwards. What played_ holds is kept; a test that counts sounds over several players
    // clears it first.
    engine::MoviePlayer& Player(const fs::path& folder, const fs::path& module = {}) {
        player_.reset();  // it plays through the audio layer, so it goes first
        audio_ = std::make_unique<engine::Audio>(std::make_unique<RecordingAudio>(played_));
        player_ = engine::MakeFfmpegMoviePlayer(*audio_, log_, folder, module);
        return *player_;
    }
    // Engine frames of `delta` until the movie ends (bounded).
    int PlayOut(engine::MoviePlayer& player, float delta) {
        int frames = 0;
        // The bound turns a movie that never ends into a wrong frame count instead of a hang.
        while (player.isPlaying() && frames < 100000) {
            player.Advance(delta);
            ++frames;
        }
        return frames;
    }
    // Takes all the lines out of the log, found or not, so each call sees only what was logged
    // since the last one. The tests for "said once" rely on this.
    bool Logged(const std::string& text) {
        for (const std::string& line : log_.TakeLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path dir_;
    engine::Log log_;
    // Declared before audio_, whose backend points at it, so it is destroyed after it.
    std::vector<RecordingAudio::Played> played_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::MoviePlayer> player_;
};

TEST_F(MovieTest, EveryPictureIsShownAtTheMoviesOwnRate) {
    struct Clip {
        fs::path folder;
        std::string file;
        double seconds;  // 0: read from the container
    };
    std::vector<Clip> clips;
    const fs::path shipped = fs::path(EGGCHUTE_SOURCE_ASSETS) / "movies";
    if (fs::exists(shipped / "Clip.mp4")) {
        clips.push_back({shipped, "Clip.mp4", 0});
    }
    if (HaveFfmpeg()) {
        ASSERT_TRUE(MakeClip(dir_ / "movies" / "tone.mp4", "red", "64x48", 24, 0.5));
        clips.push_back({dir_ / "movies", "tone.mp4", 0.5});
    }
    if (clips.empty()) {
        GTEST_SKIP() << "no movie and no ffmpeg to make one";
    }
    for (const Clip& clip : clips) {
        const fs::path file = clip.folder / clip.file;
        const long expected = ContainerFrames(file);
        ASSERT_GT(expected, 0) << file;
        AVFormatContext* format = nullptr;
        ASSERT_GE(avformat_open_input(&format, file.string().c_str(), nullptr, nullptr), 0);
        // The container's duration counts in units of 1 / AV_TIME_BASE seconds.
        const double seconds = double(format->duration) / AV_TIME_BASE;
        avformat_close_input(&format);

        played_.clear();
        engine::MoviePlayer& player = Player(clip.folder);
        player.Play(clip.file, {0, 0, 0, 1});
        ASSERT_TRUE(player.isPlaying()) << clip.file;
        const engine::MovieFrame* first = player.currentFrame();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->rgba, nullptr) << "nothing is shown before its time";
        const int frames = PlayOut(player, 1.0f / 60);
        EXPECT_EQ(player.framesShown(), expected) << clip.file;
        // A clip of 0.5 seconds takes about 30 steps of 1/60; the margin covers rounding at both
        // ends.
        EXPECT_NEAR(frames, seconds * 60, 3) << clip.file;
        EXPECT_EQ(player.currentFrame(), nullptr);
        // The sound track goes to the audio layer as one clip of the movie's length.
        ASSERT_EQ(played_.size(), 1u) << clip.file;
        // Coded sound comes in whole blocks, so its length need not match the movie's exactly.
        EXPECT_NEAR(played_[0].length, seconds, 0.1) << clip.file;
        EXPECT_TRUE(played_[0].channels == 1 || played_[0].channels == 2);
    }
}

TEST_F(MovieTest, LongFramesDropPicturesButNotTime) {
    if (!HaveFfmpeg()) {
        GTEST_SKIP() << "no ffmpeg";
    }
    ASSERT_TRUE(MakeClip(dir_ / "movies" / "tone.mp4", "blue", "32x32", 30, 1.0));
    engine::MoviePlayer& player = Player(dir_ / "movies");
    player.Play("tone.mp4", {0, 0, 0, 1});
    const int frames = PlayOut(player, 0.25f);
    // One second in steps of 0.25 is about four steps, and each shows one picture at most, so some
    // 26 of the 30 are dropped.
    EXPECT_NEAR(frames, 4, 1);
    EXPECT_NEAR(player.framesShown(), 4, 1);
    // Playing again starts over.
    player.Play("tone.mp4", {0, 0, 0, 1});
    EXPECT_TRUE(player.isPlaying());
    PlayOut(player, 1.0f / 60);
    // The count runs on across movies: about 4 from the first run and all 30 from the second.
    EXPECT_NEAR(player.framesShown(), 4 + 30, 2);
}

TEST_F(MovieTest, MissingOrBrokenFilesLogAndEndAtOnce) {
    std::ofstream(dir_ / "movies" / "broken.mp4") << "this is no movie at all";
    engine::MoviePlayer& player = Player(dir_ / "movies");
    for (const char* name : {"absent.mp4", "broken.mp4"}) {
        player.Play(name, {0, 0, 0, 1});
        EXPECT_FALSE(player.isPlaying()) << name;
        EXPECT_TRUE(Logged(std::string("movie ") + name + ": ")) << name;
        // Advancing after a failed start must do nothing, as the game's loop may go on calling it.
        player.Advance(1.0f / 60);
        EXPECT_EQ(player.framesShown(), 0) << name;
        EXPECT_EQ(player.currentFrame(), nullptr);
    }
    EXPECT_TRUE(played_.empty());
}

TEST_F(MovieTest, BackendLetterboxesThePictureOnTheBackground) {
    if (!HaveFfmpeg()) {
        GTEST_SKIP() << "no ffmpeg";
    }
    ASSERT_TRUE(MakeClip(dir_ / "movies" / "wide.mp4", "red", "64x32", 10, 0.5));
    engine::EngineConfig config;
    // The movie made above in dir_/movies is found through the engine's assets folder.
    config.assets = dir_;
    config.width = 320;
    config.height = 180;
    engine::Engine engine(config, engine::EngineBackends{});
    engine.SetRenderBackend(
        engine::MakeSoftwareRenderBackend(320, 180, engine.assets(), engine.log()));
    auto* backend = dynamic_cast<engine::sdl::SdlRenderBackend*>(&engine.renderer());
    ASSERT_NE(backend, nullptr);
    // A blue background tells the bars from the red picture.
    engine.movie().Play("wide.mp4", {0, 0, 1, 1});
    engine.movie().Advance(1.0f / 60);
    ASSERT_TRUE(engine.movie().isPlaying());
    engine.renderer().Render(engine.world());
    const SDL_Surface* s = backend->surface();
    auto pixel = [s](int x, int y) {
        // The pitch is in bytes, so the row is found through a byte pointer before it is read as
        // 32-bit pixels.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        std::uint8_t r, g, b;
        SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[x], s->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    // 2:1 on 16:9: full width, 160 lines high, 10-line bars above and below.
    EXPECT_EQ(pixel(160, 4), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(pixel(160, 176), (std::array<int, 3>{0, 0, 255}));
    const auto centre = pixel(160, 90);
    // Bounds and not exact values: red passes through lossy YUV coding and back.
    EXPECT_GT(centre[0], 230);
    EXPECT_LT(centre[1], 30);
    EXPECT_LT(centre[2], 30);
}

bool ModuleMapped() {
    // Linux lists every file mapped into the process here. Only the file name is compared, so the
    // path it was loaded by does not matter. Where the list cannot be opened the answer is false.
    std::ifstream maps("/proc/self/maps");
    const std::string module = fs::path(EGGCHUTE_BUILD_MOVIE_MODULE).filename().string();
    for (std::string line; std::getline(maps, line);) {
        if (line.find(module) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// What a movie takes (the module, FFmpeg, the decoder's buffers) is given back when it ends,
// whether it played out or could not start; the next movie loads it again.
TEST_F(MovieTest, ThePlayerModuleIsUnloadedWhenTheMovieEnds) {
    if (!HaveFfmpeg()) {
        GTEST_SKIP() << "no ffmpeg";
    }
    if (engine::kSanitized) {
        GTEST_SKIP() << "kept loaded under the sanitizers";
    }
    ASSERT_TRUE(MakeClip(dir_ / "movies" / "tone.mp4", "green", "32x32", 24, 0.25));
    engine::MoviePlayer& player = Player(dir_ / "movies");
    ASSERT_FALSE(ModuleMapped());
    // The second round shows that the module loads again after it was unloaded.
    for (int i = 0; i < 2; ++i) {
        player.Play("tone.mp4", {0, 0, 0, 1});
        ASSERT_TRUE(player.isPlaying());
        EXPECT_TRUE(ModuleMapped());
        PlayOut(player, 1.0f / 60);
        EXPECT_FALSE(ModuleMapped()) << "after movie " << i + 1;
        EXPECT_EQ(player.currentFrame(), nullptr);
    }
    // A quarter second at 24 pictures a second is 6 for each movie.
    EXPECT_EQ(player.framesShown(), 2 * 6);
    player.Play("absent.mp4", {0, 0, 0, 1});
    EXPECT_FALSE(ModuleMapped());
    EXPECT_TRUE(Logged("no such file"));
}

// The player's module is loaded at the first movie; without it the game goes on, silent about
// the movie after one line.
TEST_F(MovieTest, AMissingPlayerModuleIsSaidOnceAndItsMoviesEndAtOnce) {
    engine::MoviePlayer& player = Player(dir_ / "movies", dir_ / "no-such-module.so");
    for (int i = 0; i < 2; ++i) {
        player.Play("Clip.mp4", {0, 0, 0, 1});
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.currentFrame(), nullptr);
        player.Advance(0.02f);
        // Logged empties the log, so the second round finds the line only if it was written again.
        EXPECT_EQ(Logged("did not load"), i == 0);
    }
}

// A cut module faulted inside the loader (SIGBUS) on pages past the file's end; it is a
// missing module now: one line, and its movies end at once.
TEST_F(MovieTest, ACutPlayerModuleIsAMissingOne) {
    const std::string whole = support::ReadWholeFile(EGGCHUTE_BUILD_MOVIE_MODULE);
    // Makes the half larger than the 4096-byte cut, so the two sizes are different cases.
    ASSERT_GT(whole.size(), 8192u);
    for (const std::size_t size : {std::size_t(4096), whole.size() / 2}) {
        SCOPED_TRACE(size);
        const fs::path cut = dir_ / ("cut-" + std::to_string(size) + ".so");
        // The stream is a temporary, closed at the end of the statement, so the cut file is
        // complete before the player loads it.
        std::ofstream(cut, std::ios::binary) << whole.substr(0, size);
        // A new player for each size, so the one line is expected afresh each time.
        engine::MoviePlayer& player = Player(dir_ / "movies", cut);
        for (int i = 0; i < 2; ++i) {
            player.Play("Clip.mp4", {0, 0, 0, 1});
            EXPECT_FALSE(player.isPlaying());
            player.Advance(0.02f);
            EXPECT_EQ(Logged("cut short"), i == 0);
        }
    }
}

// The sound was reserved for the length the file states: 2^32-1 seconds asked 1.5 PB at once.
TEST_F(MovieTest, ASoundTrackStatingAnEndlessLengthPlaysWhatItHolds) {
    if (!HaveFfmpeg()) {
        GTEST_SKIP() << "no ffmpeg";
    }
    const fs::path clip = dir_ / "movies" / "endless.mp4";
    // The sample rate is set so that ClaimEndlessSound can find the sound track by it.
    ASSERT_TRUE(MakeClip(clip, "red", "32x32", 24, 0.5, "-use_editlist 0 -ar 44100"));
    ASSERT_TRUE(ClaimEndlessSound(clip, 44100));
    engine::MoviePlayer& player = Player(dir_ / "movies");
    player.Play("endless.mp4", {0, 0, 0, 1});
    ASSERT_TRUE(player.isPlaying());
    // The movie still ends after its half second of pictures, 0.5 * 60 = 30 steps, whatever length
    // the sound claims.
    EXPECT_NEAR(PlayOut(player, 1.0f / 60), 30, 3);
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_NEAR(played_[0].length, 0.5, 0.1);
}

}  // namespace
