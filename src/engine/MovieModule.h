#pragma once
// The movie player lives in a module of its own (libeggchute_movie.so), loaded when a movie
// first plays: FFmpeg and the libraries it brings cost nothing until the ending. The module
// exports one C function making the player; the engine sees only the MoviePlayer interface.

#include <filesystem>

#include "engine/Movie.h"

namespace engine {
class Audio;
class Log;
}  // namespace engine

namespace engine {

// Where the module is for a given running binary: beside it (the build), else where the
// installed layout puts it relative to the binary (lib/<multiarch>/eggchute/), else the
// build's own (tests, benchmarks), else its bare name for the library path.
std::filesystem::path FindMovieModule(const std::filesystem::path& executable);

}  // namespace engine

extern "C" {
// Name and type of the module's entry point. The player it returns belongs to the caller;
// `audio` and `log` must outlive it.
inline constexpr const char* kMakeMoviePlayerSymbol = "eggchute_make_movie_player";
using MakeMoviePlayerFunction = engine::MoviePlayer* (*)(engine::Audio* audio, engine::Log* log,
                                                         const char* moviesFolder);
engine::MoviePlayer* eggchute_make_movie_player(engine::Audio* audio, engine::Log* log,
                                                const char* moviesFolder);
}
