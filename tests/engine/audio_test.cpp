#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioDecode.h"
#include "engine/Backends.h"
#include "engine/openal/OpenALBackend.h"
#include "sim_fixture.h"
#include "support/Sounds.h"

namespace {

using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioClipRef;
using engine::AudioSource;
using engine::GameObject;

std::shared_ptr<AudioClip> Silence(float seconds, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->samples.assign(std::size_t(seconds * float(rate)), 0);
    return clip;
}

bool WriteSound(const std::filesystem::path& file, int format, int channels, int rate,
                const std::vector<short>& samples) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        return false;
    }
    sf_writef_short(out, samples.data(), sf_count_t(samples.size()) / channels);
    sf_close(out);
    return true;
}

class AudioTest : public simtest::SimTest {
protected:
    AudioTest() {
        auto watched = std::make_unique<support::RecordingAudio>();
        watched_ = watched.get();
        RestartWithAudio(std::move(watched));
    }
    AudioBackend& output() { return engine().audio().backend(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            output().Update();
        }
    }
    AudioSource& Source(GameObject& object, AudioClipRef clip) {
        auto& source = object.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }
    support::RecordingAudio* watched_ = nullptr;  // null once a test swaps the backend
};

TEST_F(AudioTest, DecodesWavAndVorbisTo16BitSamples) {
    std::vector<short> stereo;
    for (int i = 0; i < 800; ++i) {
        stereo.push_back(short(i * 10));
        stereo.push_back(short(-i * 10));
    }
    const auto wav = assets() / "tone.wav";
    ASSERT_TRUE(WriteSound(wav, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 8000, stereo));
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(engine::DecodeAudioFile(wav, clip, error)) << error;
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_EQ(clip.samples, stereo);
    EXPECT_FLOAT_EQ(clip.length(), 0.1f);
    EXPECT_EQ(clip.name, "tone");

    std::vector<short> sine;
    for (int i = 0; i < 22050; ++i) {
        sine.push_back(short(12000 * std::sin(float(i) * 440 * 2 * 3.14159f / 22050)));
    }
    const auto ogg = assets() / "tone.ogg";
    ASSERT_TRUE(WriteSound(ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, sine));
    AudioClip vorbis;
    ASSERT_TRUE(engine::DecodeAudioFile(ogg, vorbis, error)) << error;
    EXPECT_EQ(vorbis.channels, 1);
    EXPECT_NEAR(vorbis.length(), 1.0f, 0.01f);
    // The level survives the float decoder: not normalised, not scaled down.
    const short peak = *std::max_element(vorbis.samples.begin(), vorbis.samples.end());
    EXPECT_NEAR(peak, 12000, 1500);

    AudioClip missing;
    EXPECT_FALSE(engine::DecodeAudioFile(assets() / "none.ogg", missing, error));
    EXPECT_FALSE(error.empty());
}

// A sound asset is read for its format and length only; its samples wait for a device that
// plays it, so a holder of many voices costs nothing until one is heard.
TEST_F(AudioTest, SoundAssetsKeepTheirLengthButNoSamples) {
    std::vector<short> stereo(2 * 4410, 100);
    std::filesystem::create_directories(assets() / "sounds");
    ASSERT_TRUE(WriteSound(assets() / "sounds" / "half.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2,
                           8820, stereo));
    const AudioClipRef clip = engine().assets().Sound("sounds/half.wav");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->samples.empty());
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 8820);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->name, "half");

    std::vector<short> scratch;
    std::string error;
    const std::vector<short>* samples = engine::ClipSamples(*clip, scratch, error);
    ASSERT_NE(samples, nullptr) << error;
    EXPECT_EQ(*samples, stereo);

    WriteAsset("sounds/junk.ogg", "\x89garbage{<");
    EXPECT_FALSE(engine().assets().Sound("sounds/junk.ogg"));  // still refused at load
}

// The page fetches its voices and music after the first frame: a scene loaded before they
// come holds them as pending clips, silent and unlogged; once they land, a loop asked to play
// starts where it was asked to, a line past its moment stays skipped, and both play again.
TEST_F(AudioTest, LateSoundsAreSilentUntilTheyComeThenPlay) {
    WriteAsset("late-files.txt", "music/theme.wav\nvoices/line.wav\nvoices/stopped.wav\n");
    auto watched = std::make_unique<support::RecordingAudio>();
    watched_ = watched.get();
    RestartWithAudio(std::move(watched));
    engine::Assets& sounds = engine().assets();
    const AudioClipRef theme = sounds.Sound("music/theme.wav");
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->pending);
    EXPECT_EQ(theme->length(), 0);
    EXPECT_FALSE(sounds.Sound("sounds/absent.wav"));  // not on the list: missing, as ever
    engine().log().TakeLines();

    GameObject& object = Object("Sounds");
    AudioSource& music = Source(object, theme);
    music.loop = true;
    music.SetTime(0.25f);
    music.Play();
    AudioSource& line = Source(object, sounds.Sound("voices/line.wav"));
    line.Play();
    line.PlayOneShot(line.clip);
    AudioSource& stopped = Source(object, sounds.Sound("voices/stopped.wav"));
    stopped.loop = true;
    stopped.Play();
    stopped.Stop();
    FrameLoop::Frames(5);
    EXPECT_EQ(watched_->playing(), 0u);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(engine().log().TakeLines().empty());

    const std::vector<short> mono(4410, 100);
    std::filesystem::create_directories(assets() / "music");
    std::filesystem::create_directories(assets() / "voices");
    for (const char* name : {"music/theme.wav", "voices/line.wav", "voices/stopped.wav"}) {
        ASSERT_TRUE(WriteSound(assets() / name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8820, mono));
    }
    FrameLoop::Frames(1);
    EXPECT_FALSE(theme->pending);
    EXPECT_FLOAT_EQ(theme->length(), 0.5f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.25f + 1.0f / 60, 1e-3f);
    EXPECT_FALSE(line.isPlaying());
    EXPECT_FALSE(stopped.isPlaying());
    line.Play();
    EXPECT_TRUE(line.isPlaying());
    EXPECT_TRUE(engine().log().TakeLines().empty());
}

// The length read from a file's pages is the length its decode gives, to the frame, for every
// sound the game ships (headless runs time their sounds by it) and for files made here.
TEST_F(AudioTest, ReadLengthsAreDecodedLengths) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(EGGCHUTE_SOURCE_ASSETS)) {
        const auto ext = entry.path().extension();
        if (ext == ".ogg" || ext == ".wav") {
            files.push_back(entry.path());
        }
    }
    ASSERT_GT(files.size(), 150u);
    for (int channels : {1, 2, 3}) {
        const std::vector<short> tone(std::size_t(channels) * 12345, 700);
        files.push_back(assets() / ("made" + std::to_string(channels) + ".ogg"));
        ASSERT_TRUE(
            WriteSound(files.back(), SF_FORMAT_OGG | SF_FORMAT_VORBIS, channels, 11025, tone));
    }
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        AudioClip read, decoded;
        std::string error;
        ASSERT_TRUE(engine::ReadAudioInfo(file, read, error)) << error;
        ASSERT_TRUE(engine::DecodeAudioFile(file, decoded, error)) << error;
        EXPECT_EQ(read.frames(), decoded.frames());
        EXPECT_EQ(read.channels, decoded.channels);
        EXPECT_EQ(read.sampleRate, decoded.sampleRate);
    }
}

TEST_F(AudioTest, NullBackendKeepsTimeLikeADevice) {
    auto backend = engine::MakeNullAudioBackend();
    const auto clip = Silence(0.5f);
    const AudioBackend::Voice once = backend->Play(*clip, 1, false, 0.1f);
    const AudioBackend::Voice looped = backend->Play(*clip, 1, true, 0);
    EXPECT_TRUE(backend->IsPlaying(once));
    EXPECT_FLOAT_EQ(backend->Position(once), 0.1f);
    for (int i = 0; i < 12; ++i) {
        backend->Update();
    }
    EXPECT_NEAR(backend->Position(once), 0.3f, 1e-4f);
    for (int i = 0; i < 12; ++i) {
        backend->Update();
    }
    EXPECT_FALSE(backend->IsPlaying(once));  // 0.1 + 0.4 s: the end
    EXPECT_TRUE(backend->IsPlaying(looped));
    EXPECT_NEAR(backend->Position(looped), 0.4f, 1e-4f);
    for (int i = 0; i < 12; ++i) {
        backend->Update();
    }
    EXPECT_NEAR(backend->Position(looped), 0.1f, 1e-4f);

    // A stopped voice stays stopped even when its slot is taken again.
    backend->Stop(looped);
    EXPECT_FALSE(backend->IsPlaying(looped));
    const AudioBackend::Voice next = backend->Play(*clip, 1, false, 0);
    const AudioBackend::Voice another = backend->Play(*clip, 1, false, 0);
    EXPECT_NE(next, looped);
    EXPECT_NE(another, looped);
    EXPECT_FALSE(backend->IsPlaying(looped));
    EXPECT_EQ(backend->Play(*clip, 1, false, 0.6f), -1);  // starts past the end
}

TEST_F(AudioTest, SourcesRestartOverlapAndStopWithTheirObject) {
    GameObject& object = Object("Sounds");
    AudioSource& source = Source(object, Silence(1));
    EXPECT_FALSE(source.isPlaying());

    source.SetTime(0.275f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.275f);
    Frames(30);
    EXPECT_NEAR(source.time(), 0.775f, 1e-3f);
    source.Play();  // restarts; the offset was for one play only
    EXPECT_NEAR(source.time(), 0, 1e-6f);

    Frames(30);
    source.PlayOneShot(Silence(2));
    source.PlayOneShot(Silence(2));
    EXPECT_EQ(watched_->playing(), 3u);
    Frames(40);  // the clip has ended, the one-shots go on
    EXPECT_EQ(watched_->playing(), 2u);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(watched_->playing(), 0u);

    source.Play();
    source.PlayOneShot(Silence(2));
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(watched_->playing(), 0u);
    object.SetActive(true);
    source.Play();
    world().Destroy(object);
    world().DestroyPending();
    EXPECT_EQ(watched_->playing(), 0u);
}

// A group's volume scales what its sources start, their one-shots and, through SetVolume, a
// clip already sounding; the other groups stay as they are.
TEST_F(AudioTest, GroupVolumesScaleTheirOwnSourcesOnly) {
    AudioSource& music = Source(Object("Music"), Silence(5));
    music.group = engine::SoundGroup::Music;
    music.volume = 0.5f;
    AudioSource& effects = Source(Object("Effects"), Silence(5));
    engine::Audio& audio = engine().audio();

    audio.SetGroupVolume(engine::SoundGroup::Music, 0.4f);
    music.Play();
    effects.Play();
    music.PlayOneShot(Silence(1), 0.5f);
    ASSERT_EQ(watched_->starts.size(), 3u);
    EXPECT_FLOAT_EQ(watched_->starts[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(watched_->starts[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(watched_->starts[2].volume, 0.1f);
    EXPECT_FALSE(music.gainStale());

    audio.SetGroupVolume(engine::SoundGroup::Music, 0.0f);
    EXPECT_TRUE(music.gainStale());
    EXPECT_FALSE(effects.gainStale());
    music.SetVolume(music.volume);
    EXPECT_FLOAT_EQ(watched_->volumes[watched_->starts[0].voice], 0.0f);
    EXPECT_FLOAT_EQ(watched_->volumes[watched_->starts[2].voice], 0.0f);
    EXPECT_FALSE(music.gainStale());

    audio.SetGroupVolume(engine::SoundGroup::Voices, 7.0f);
    EXPECT_FLOAT_EQ(audio.groupVolume(engine::SoundGroup::Voices), 1.0f);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheObjectFirstWakes) {
    GameObject& object = Object("Music");
    object.SetActive(false);
    AudioSource& music = Source(object, Silence(1));
    music.playOnAwake = true;
    music.loop = true;
    EXPECT_FALSE(music.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    Frames(120);
    EXPECT_TRUE(music.isPlaying());

    // A copy plays on its own: switching it off leaves the original sounding.
    GameObject& copy = world().Instantiate(object, nullptr);
    EXPECT_EQ(watched_->playing(), 2u);
    copy.SetActive(false);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(watched_->playing(), 1u);
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndTheJournalDrains) {
    engine().audio().SetListenerVolume(0);
    EXPECT_FLOAT_EQ(engine().audio().listenerVolume(), 0);
    engine().audio().SetListenerVolume(3);
    EXPECT_FLOAT_EQ(engine().audio().listenerVolume(), 1);
    engine().audio().Journal("Pick");
    engine().audio().Journal("voice:Ну, погоди!");
    EXPECT_EQ(engine().audio().TakeJournal(),
              (std::vector<std::string>{"Pick", "voice:Ну, погоди!"}));
    EXPECT_TRUE(engine().audio().TakeJournal().empty());
}

// What OpenAL Soft really mixes, through its loopback device.
class LoopbackTest : public AudioTest {
protected:
    static constexpr int kRate = 22050;

    void SetUp() override {
        engine::Log log;
        auto loopback = engine::MakeOpenALLoopbackAudio(kRate, log);
        if (!loopback) {
            GTEST_SKIP() << "no OpenAL loopback device";
        }
        render_ = std::move(loopback->render);
        watched_ = nullptr;
        RestartWithAudio(std::move(loopback->backend));
        // One second whose samples tell their own position: 2000 + index / 10.
        ramp_ = std::make_shared<AudioClip>();
        ramp_->sampleRate = kRate;
        for (int i = 0; i < kRate; ++i) {
            ramp_->samples.push_back(short(2000 + i / 10));
        }
    }

    // The left channel of the next `frames` frames, in 16-bit units.
    std::vector<float> Render(int frames) {
        std::vector<float> stereo(std::size_t(frames) * 2);
        render_(stereo.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            left.push_back(stereo[std::size_t(i) * 2] * 32768);
        }
        return left;
    }
    // Where in the ramp a mixed sample of one voice comes from, given its gain.
    static float RampPosition(float sample, float gain) { return (sample / gain - 2000) * 10; }

    std::function<void(float*, int)> render_;
    std::shared_ptr<AudioClip> ramp_;
};

TEST_F(LoopbackTest, PlayRestartsOneShotsSumSeeksStartLaterAndVolumeZeroIsSilent) {
    GameObject& object = Object("Sounds");
    AudioSource& source = Source(object, ramp_);

    // A voice that starts on a used source fades in over one mixer update (2048 frames at
    // most), so samples are read after that.
    constexpr std::size_t kAt = 3000;
    source.Play();
    const std::vector<float> fresh = Render(4096);
    const float gain = fresh[kAt] / float(ramp_->samples[kAt]);  // a centred voice's gain
    ASSERT_GT(gain, 0.3f);
    EXPECT_NEAR(RampPosition(fresh[kAt + 500], gain), kAt + 500, 40);

    source.Play();  // from the start again, not from 4096
    EXPECT_NEAR(RampPosition(Render(4096)[kAt], gain), kAt, 40);

    source.Stop();
    source.SetTime(0.5f);
    source.Play();
    EXPECT_NEAR(RampPosition(Render(4096)[kAt], gain), kRate / 2 + kAt, 40);

    source.Stop();
    Render(4096);
    source.PlayOneShot(ramp_);
    const float single = Render(4096)[kAt];
    source.Stop();
    Render(4096);
    source.PlayOneShot(ramp_);
    source.PlayOneShot(ramp_);
    const float both = Render(4096)[kAt];
    EXPECT_NEAR(both, 2 * single, 0.01f * single);

    engine().audio().SetListenerVolume(0);
    Render(4096);  // the listener's gain fades too
    const std::vector<float> muted = Render(2048);
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float s) { return s == 0; }));
    EXPECT_TRUE(source.isPlaying());
    engine().audio().SetListenerVolume(1);
    Render(4096);
    EXPECT_GT(Render(16)[0], 0);
}

// A panned mono source leans to its side and still reaches the other ear, at about the loudness
// of a centred one; the next start on the same source is centred again unless panned.
TEST_F(LoopbackTest, APanLeansASoundToItsSideWithoutSilencingTheOtherEar) {
    GameObject& object = Object("Sounds");
    AudioSource& source = Source(object, ramp_);
    constexpr int kAt = 3000;
    const auto ears = [this] {
        std::vector<float> stereo(std::size_t(4096) * 2);
        render_(stereo.data(), 4096);
        return std::pair{stereo[std::size_t(kAt) * 2], stereo[std::size_t(kAt) * 2 + 1]};
    };
    source.Play();
    const auto [centreLeft, centreRight] = ears();
    ASSERT_GT(centreLeft, 0);
    EXPECT_NEAR(centreLeft, centreRight, 0.01f * centreLeft);
    const float centrePower = centreLeft * centreLeft + centreRight * centreRight;

    for (const float pan : {-0.15f, 0.15f}) {  // the chutes' pan
        SCOPED_TRACE(pan);
        source.pan = pan;
        source.Play();
        auto [near, far] = ears();
        if (pan > 0) {
            std::swap(near, far);
        }
        EXPECT_GT(near, 1.5f * far) << "leans to its side";
        EXPECT_GT(far, 0.4f * near) << "the other ear hears it too";
        EXPECT_NEAR(near * near + far * far, centrePower, 0.15f * centrePower);
    }
    source.pan = 0;
    source.Play();
    const auto [left, right] = ears();
    EXPECT_NEAR(left, right, 0.01f * left) << "a start without a pan is centred";
}

// Sounds from files are decoded when played, and OpenAL keeps the buffers of only the most
// recently played ones: each still sounds at its own level when played again after the others
// pushed it out, and one whose file went missing since its load plays nothing.
TEST_F(LoopbackTest, FileSoundsAreDecodedWhenPlayedAndPlayAgainAfterBeingDropped) {
    constexpr int kClips = 6;
    constexpr int kSeconds = 5;  // 6 x 5 s x 44 kB: more than the buffers kept
    std::vector<AudioClipRef> clips;
    std::filesystem::create_directories(assets() / "voices");
    for (int k = 0; k < kClips; ++k) {
        const std::string name = "voices/level" + std::to_string(k) + ".wav";
        const std::vector<short> level(std::size_t(kRate) * kSeconds, short(1000 * (k + 1)));
        ASSERT_TRUE(WriteSound(assets() / name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, level));
        clips.push_back(engine().assets().Sound(name));
        ASSERT_TRUE(clips.back());
    }
    GameObject& object = Object("Voices");
    AudioSource& source = Source(object, nullptr);
    const auto heard = [&](const AudioClipRef& clip) {
        source.Stop();
        Render(4096);
        source.PlayOneShot(clip);
        EXPECT_TRUE(source.isPlaying());
        return Render(4096)[3000];
    };
    const float first = heard(clips[0]);
    ASSERT_GT(first, 300);
    for (int k = 1; k < kClips; ++k) {
        EXPECT_NEAR(heard(clips[std::size_t(k)]) / first, float(k + 1), 0.02f) << k;
    }
    EXPECT_NEAR(heard(clips[0]) / first, 1.0f, 0.02f);

    const AudioClipRef gone = engine().assets().Sound("voices/gone.wav");
    EXPECT_FALSE(gone);
    std::filesystem::remove(assets() / "voices" / "level3.wav");
    for (int k : {0, 1, 2, 4, 5}) {
        heard(clips[std::size_t(k)]);  // pushes level3's buffer out if it was still kept
    }
    source.Stop();
    Render(4096);
    source.PlayOneShot(clips[3]);
    const std::vector<float> silent = Render(4096);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float v) { return v == 0; }));
}

}  // namespace

namespace {

// The device is paused while nothing plays, and the next sound wakes it: a voice started after
// a silent second advances on the device's own clock.
TEST(OpenALDevice, ASilentDeviceSleepsAndTheNextSoundWakesIt) {
    engine::Log log;
    std::unique_ptr<AudioBackend> device = engine::MakeOpenALAudioBackend(log);
    if (!device) {
        GTEST_SKIP() << "no OpenAL device";
    }
    for (int frame = 0; frame < 60; ++frame) {
        device->Update();
    }
    const auto clip = Silence(2, 22050);
    const AudioBackend::Voice voice = device->Play(*clip, 1, false, 0);
    ASSERT_GE(voice, 0);
    float position = 0;
    for (int wait = 0; wait < 100 && position == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device->Update();
        position = device->Position(voice);
    }
    EXPECT_GT(position, 0) << "the voice never advanced: the device stayed paused";
    EXPECT_TRUE(device->IsPlaying(voice));
}

}  // namespace
