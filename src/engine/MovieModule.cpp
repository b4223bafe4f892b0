#include "engine/MovieModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "engine/Backends.h"
#include "engine/HeapTrim.h"
#include "engine/LibraryPages.h"
#include "engine/Log.h"
#include "engine/ModuleFile.h"
#include "engine/Sanitized.h"

namespace engine {
namespace {

constexpr const char* kModuleFile = "libeggchute_movie.so";

struct ModuleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using ModuleHandle = std::unique_ptr<void, ModuleCloser>;

// Stands for the FFmpeg player while a movie plays: loads the module for each movie and hands
// every call to the player it makes. When the movie ends the player and the module go, and
// with them the FFmpeg libraries' pages and the decoder's buffers (tens of MB), so what a
// movie takes is given back before play goes on. A module that cannot load is said once; its
// movies end at once, as a missing file's do.
class ModuleMoviePlayer : public MoviePlayer {
public:
    ModuleMoviePlayer(Audio& audio, Log& log, std::filesystem::path folder,
                      std::filesystem::path module)
        : audio_(audio), log_(log), folder_(std::move(folder)), module_(std::move(module)) {}
    ~ModuleMoviePlayer() override { Unload(); }

    void Play(std::string_view file, Color background) override {
        if (Load()) {
            // Memory checks of a whole run end their level figures here.
            log_.Debug("movie " + std::string(file) + ": playing");
            player_->Play(file, background);
            UnloadWhenEnded();
        }
    }
    bool isPlaying() const override { return player_ && player_->isPlaying(); }
    void Advance(float realDelta) override {
        if (player_) {
            player_->Advance(realDelta);
            UnloadWhenEnded();
        }
    }
    long framesShown() const override {
        return framesBefore_ + (player_ ? player_->framesShown() : 0);
    }
    const MovieFrame* currentFrame() const override {
        return player_ ? player_->currentFrame() : nullptr;
    }

private:
    void UnloadWhenEnded() {
        if (player_ && !player_->isPlaying()) {
            framesBefore_ += player_->framesShown();
            Unload();
        }
    }

    void Unload() {
        // The player's code lives in the module: it goes first.
        player_.reset();
        if (handle_) {
            handle_.reset();
            PageOutFilesMappedSince(mappedBefore_);
            // The decoder's freed buffers sit in the heap's free lists until trimmed.
            TrimHeap();
        }
    }

    bool Load() {
        if (player_ || failed_) {
            return player_ != nullptr;
        }
        std::error_code ec;
        const std::filesystem::path module =
            module_.empty() ? FindMovieModule(std::filesystem::read_symlink("/proc/self/exe", ec))
                            : module_;
        // A damaged module is a missing one; handed to the loader it would fault inside it.
        std::string why = ModuleFileDamage(module);
        mappedBefore_ = MappedFiles();
        // Under the sanitizers it stays loaded: FFmpeg's tables made once per load would read as
        // leaks once their library is gone.
        const int keep = kSanitized ? RTLD_NODELETE : 0;
        ModuleHandle handle(why.empty() ? dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | keep)
                                        : nullptr);
        const auto make = handle ? reinterpret_cast<MakeMoviePlayerFunction>(
                                       dlsym(handle.get(), kMakeMoviePlayerSymbol))
                                 : nullptr;
        if (!make) {
            if (why.empty()) {
                const char* error = dlerror();
                why = error ? error : "no entry point";
            }
            log_.Error("movie: the player module " + module.string() + " did not load (" + why +
                       "); movies are skipped");
            failed_ = true;
            return false;
        }
        handle_ = std::move(handle);
        player_.reset(make(&audio_, &log_, folder_.c_str()));
        if (!player_) {
            Unload();
        }
        return player_ != nullptr;
    }

    Audio& audio_;
    Log& log_;
    std::filesystem::path folder_;
    std::filesystem::path module_;
    ModuleHandle handle_;  // declared before the player, so it outlives it
    std::unique_ptr<MoviePlayer> player_;
    std::set<std::string> mappedBefore_;  // before the module came
    long framesBefore_ = 0;               // shown by the players already gone
    bool failed_ = false;
};

}  // namespace

std::filesystem::path FindMovieModule(const std::filesystem::path& executable) {
    std::error_code ec;
    if (!executable.empty()) {
        const std::filesystem::path beside = executable.parent_path() / kModuleFile;
        if (std::filesystem::exists(beside, ec)) {
            return beside;
        }
#ifdef EGGCHUTE_INSTALLED_MODULE_FROM_BIN
        // The ".." parts are removed from the text alone: a binary in /usr/bin with
        // "../lib/eggchute" as the relative part gives /usr/lib/eggchute.
        const std::filesystem::path installed =
            (executable.parent_path() / EGGCHUTE_INSTALLED_MODULE_FROM_BIN / kModuleFile)
                .lexically_normal();
        if (std::filesystem::exists(installed, ec)) {
            return installed;
        }
#endif
    }
    // The bare file name is returned unchecked; having no slash, it makes dlopen search the
    // library path.
    const std::filesystem::path built = EGGCHUTE_BUILD_MOVIE_MODULE;
    return std::filesystem::exists(built, ec) ? built : std::filesystem::path(kModuleFile);
}

std::unique_ptr<MoviePlayer> MakeFfmpegMoviePlayer(Audio& audio, Log& log,
                                                   std::filesystem::path moviesFolder,
                                                   std::filesystem::path module) {
    return std::make_unique<ModuleMoviePlayer>(audio, log, std::move(moviesFolder),
                                               std::move(module));
}

}  // namespace engine
