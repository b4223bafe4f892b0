#pragma once
// Factories for the platform backends; each lives beside its implementation.

#include <filesystem>
#include <memory>

#include "engine/Audio.h"
#include "engine/Movie.h"
#include "engine/Physics.h"
#include "engine/RenderBackend.h"

namespace engine {

class Log;
class Registry;
class World;

std::unique_ptr<RenderBackend> MakeNullRenderBackend(int width, int height);
// Software renderer on an off-screen surface: headless screenshots and render benchmarks.
std::unique_ptr<RenderBackend> MakeSoftwareRenderBackend(int width, int height, Assets& assets,
                                                         Log& log);
std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// OpenAL Soft on the default device; nullptr (after one log line) when there is none.
std::unique_ptr<AudioBackend> MakeOpenALAudioBackend(Log& log);
// The FFmpeg player, loaded from its module when a movie first plays (MovieModule.h); `module`
// names the module file, empty for the one beside the executable or in the build.
std::unique_ptr<MoviePlayer> MakeFfmpegMoviePlayer(Audio& audio, Log& log,
                                                   std::filesystem::path moviesFolder,
                                                   std::filesystem::path module = {});
std::unique_ptr<Physics2D> MakeBox2DPhysics(World& world);

// Field registration of the engine's own components, by area.
void RegisterRenderComponents(Registry& registry);  // Camera, sprites, text, mesh, UI
void RegisterSimComponents(Registry& registry);     // colliders, bodies, audio, animation, armature

}  // namespace engine
