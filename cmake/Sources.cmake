# The sources of each layer of docs/architecture.md, listed: a new .cpp goes into its folder's
# list here. The desktop build (CMakeLists.txt) and the web build (cmake/Web.cmake) make one
# library of each and pick their backends.

# The engine's core, in both builds.
set(EGGCHUTE_ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/Animation.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Armature.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Assets.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Audio.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/AudioDecode.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/AudioNullBackend.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/AudioSource.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/CharsFloat.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Component.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ContentLoaders.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Engine.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/EngineComponents.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Fields.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/FileLoadContext.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/GameObject.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Handle.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/HeapTrim.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ImageInfo.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/JsonFile.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Language.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Log.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ModuleFile.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/NullRenderBackend.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ObjectCopy.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ObjectTable.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/OggInfo.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Physics.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Platform.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/PointerDispatch.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/PointerHit.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Registry.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Render.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/RenderBackend.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/RenderComponents.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/SceneReader.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Scheduler.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ScreenPlacement.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Services.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/SetAside.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ShortText.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/SimComponents.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Store.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/StoreFile.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Transform.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/UILayout.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/World.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/WorldLifecycle.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/WorldRegistry.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/WorldScenes.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/WorldSchedule.cpp
)

# The core's part that only the desktop has: it loads the movie module and decodes sound files
# of any format libsndfile reads.
set(EGGCHUTE_ENGINE_DESKTOP_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/AudioFileSndfile.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/LibraryPages.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/MovieModule.cpp
)

# The physics backend.
set(EGGCHUTE_BOX2D_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/box2d/Box2DPhysics.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/box2d/ConvexPieces.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/box2d/PointQuery.cpp
)

# The window, pads and renderers.
set(EGGCHUTE_SDL_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/DirtyArea.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/DrawList.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/Gamepads.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/OpaqueFrame.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/Painter.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/RasterStore.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/RasterWorkers.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/SdlRenderBackend.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/SdlSubsystem.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/SpriteCache.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/SvgRows.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/TextCache.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/sdl/Window.cpp
)

# The audio device.
set(EGGCHUTE_OPENAL_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/openal/OpenALBackend.cpp
)

# The movie module (desktop).
set(EGGCHUTE_FFMPEG_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/ffmpeg/FfmpegHandles.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ffmpeg/FfmpegMoviePlayer.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/ffmpeg/MovieAudio.cpp
)

# The browser's movie and page reports (web).
set(EGGCHUTE_WEB_BACKEND_SOURCES
  ${CMAKE_SOURCE_DIR}/src/engine/web/AudioFileVorbis.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/PageReport.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/web/WebMoviePlayer.cpp
)

# The game parts, tier by tier.
set(EGGCHUTE_GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/localization/DesktopText.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/DiasableReverse.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/DisableScript.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/KeyboardOnly.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/LoadingPanel.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/Localization.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/LocalizationError.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/LocalizationReader.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/LocalizeCurrentButton.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/NumberCaption.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/Register.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/SwapTheSprite.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/SwapTheText.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/SwapTheTexture.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/TouchOnly.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/XmlFaults.cpp
  ${CMAKE_SOURCE_DIR}/src/animation/AnimationControlEF.cpp
  ${CMAKE_SOURCE_DIR}/src/animation/AnimationControler.cpp
  ${CMAKE_SOURCE_DIR}/src/animation/ReactionSequence.cpp
  ${CMAKE_SOURCE_DIR}/src/animation/Register.cpp
  ${CMAKE_SOURCE_DIR}/src/state/ChuteKeys.cpp
  ${CMAKE_SOURCE_DIR}/src/state/DayRun.cpp
  ${CMAKE_SOURCE_DIR}/src/state/ItemForms.cpp
  ${CMAKE_SOURCE_DIR}/src/state/PlayerSettings.cpp
  ${CMAKE_SOURCE_DIR}/src/state/SavedRun.cpp
  ${CMAKE_SOURCE_DIR}/src/state/SoundPlayer.cpp
  ${CMAKE_SOURCE_DIR}/src/state/Stats.cpp
  ${CMAKE_SOURCE_DIR}/src/state/StatsJson.cpp
  ${CMAKE_SOURCE_DIR}/src/ads/AdInitialize.cpp
  ${CMAKE_SOURCE_DIR}/src/ads/AdService.cpp
  ${CMAKE_SOURCE_DIR}/src/ads/BannerAd.cpp
  ${CMAKE_SOURCE_DIR}/src/ads/Creative.cpp
  ${CMAKE_SOURCE_DIR}/src/ads/InterstitialAdShow.cpp
  ${CMAKE_SOURCE_DIR}/src/ads/Register.cpp
  ${CMAKE_SOURCE_DIR}/src/banter/PhraseCatalogue.cpp
  ${CMAKE_SOURCE_DIR}/src/banter/PhrasePlayer.cpp
  ${CMAKE_SOURCE_DIR}/src/banter/Phrases.cpp
  ${CMAKE_SOURCE_DIR}/src/banter/Register.cpp
  ${CMAKE_SOURCE_DIR}/src/banter/VoiceMap.cpp
  ${CMAKE_SOURCE_DIR}/src/replay/Player.cpp
  ${CMAKE_SOURCE_DIR}/src/replay/Recorder.cpp
  ${CMAKE_SOURCE_DIR}/src/replay/Replay.cpp
  ${CMAKE_SOURCE_DIR}/src/replay/ReplayCodec.cpp
  ${CMAKE_SOURCE_DIR}/src/replay/ReplayShelf.cpp
  ${CMAKE_SOURCE_DIR}/src/replay/ReplayText.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/AskToQuit.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/ClassicEntry.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/Conrols.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/DayRunButton.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/GameA.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/GameB.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/GameLinks.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/GameModeButton.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/No.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/Notif.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/OK.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/OtherGameLink.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/PanelSwitch.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/QP.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/Quit.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/Register.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/SavedVolume.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/SettingsPanel.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/ShareButton.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/SoundButton.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/StoreOnly.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/ThemeMusic.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/WatchButton.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/Yes.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/vote.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/LoadGameAfterPP.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/OpenURLPPScript.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/Register.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/ResumeBand.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/Splash.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/isPrivacyPolicyAccepted.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ChuteRoll.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ClassicBomb.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ClassicEgg.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ClassicMusic.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ClassicPace.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ClassicWolf.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ClueBonusEgg.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/EggLauncher.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/Fouls.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/GameOverWatch.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/HealthBonusEgg.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ItemParts.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/Pause.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/Rabbit.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ReadyLabel.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/Register.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ScoreRecords.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/ScoresText.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/StartPanelGate.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/StepTick.cpp
  ${CMAKE_SOURCE_DIR}/src/classic/WolfsPharses.cpp
  ${CMAKE_SOURCE_DIR}/src/field/BombAndLightning.cpp
  ${CMAKE_SOURCE_DIR}/src/field/CatchFeedback.cpp
  ${CMAKE_SOURCE_DIR}/src/field/CatchRules.cpp
  ${CMAKE_SOURCE_DIR}/src/field/DialogQuestions.cpp
  ${CMAKE_SOURCE_DIR}/src/field/Egg.cpp
  ${CMAKE_SOURCE_DIR}/src/field/EndingCelebration.cpp
  ${CMAKE_SOURCE_DIR}/src/field/ItemParts.cpp
  ${CMAKE_SOURCE_DIR}/src/field/MainScript.cpp
  ${CMAKE_SOURCE_DIR}/src/field/MainScriptDialogs.cpp
  ${CMAKE_SOURCE_DIR}/src/field/MainScriptOutcomes.cpp
  ${CMAKE_SOURCE_DIR}/src/field/MissTally.cpp
  ${CMAKE_SOURCE_DIR}/src/field/PaceSchedule.cpp
  ${CMAKE_SOURCE_DIR}/src/field/RecordWatch.cpp
  ${CMAKE_SOURCE_DIR}/src/field/Register.cpp
  ${CMAKE_SOURCE_DIR}/src/field/SaveNote.cpp
  ${CMAKE_SOURCE_DIR}/src/field/ZoneTapPoint.cpp
  ${CMAKE_SOURCE_DIR}/src/field/advOnLose.cpp
)

# Pad play.
set(EGGCHUTE_GAMEPAD_SOURCES
  ${CMAKE_SOURCE_DIR}/src/gamepad/FocusMark.cpp
  ${CMAKE_SOURCE_DIR}/src/gamepad/PadControl.cpp
)

# The autoplayer.
set(EGGCHUTE_BOT_SOURCES
  ${CMAKE_SOURCE_DIR}/src/bot/Autoplayer.cpp
  ${CMAKE_SOURCE_DIR}/src/bot/ChutePlan.cpp
  ${CMAKE_SOURCE_DIR}/src/bot/ClassicPlay.cpp
  ${CMAKE_SOURCE_DIR}/src/bot/FieldPlay.cpp
  ${CMAKE_SOURCE_DIR}/src/bot/RollWindows.cpp
)

# The app, in both builds (main.cpp is the executable's own).
set(EGGCHUTE_APP_SOURCES
  ${CMAKE_SOURCE_DIR}/src/app/App.cpp
  ${CMAKE_SOURCE_DIR}/src/app/AppPaths.cpp
  ${CMAKE_SOURCE_DIR}/src/app/CommandLine.cpp
  ${CMAKE_SOURCE_DIR}/src/app/DataFolderLock.cpp
  ${CMAKE_SOURCE_DIR}/src/app/DriverQueries.cpp
  ${CMAKE_SOURCE_DIR}/src/app/GameComponents.cpp
  ${CMAKE_SOURCE_DIR}/src/app/GameStart.cpp
  ${CMAKE_SOURCE_DIR}/src/app/GameWatch.cpp
  ${CMAKE_SOURCE_DIR}/src/app/HeadlessDriver.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ReplayFiles.cpp
  ${CMAKE_SOURCE_DIR}/src/app/RequiredObjects.cpp
  ${CMAKE_SOURCE_DIR}/src/app/RunPlayback.cpp
  ${CMAKE_SOURCE_DIR}/src/app/SceneChecker.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ScriptReader.cpp
  ${CMAKE_SOURCE_DIR}/src/app/StartScene.cpp
  ${CMAKE_SOURCE_DIR}/src/app/WatchReplay.cpp
  ${CMAKE_SOURCE_DIR}/src/app/WindowFrames.cpp
  ${CMAKE_SOURCE_DIR}/src/app/WindowMode.cpp
  ${CMAKE_SOURCE_DIR}/src/app/WindowPlacement.cpp
)

# The desktop's window host.
set(EGGCHUTE_APP_DESKTOP_SOURCES
  ${CMAKE_SOURCE_DIR}/src/app/DesktopHost.cpp
)

# The browser's host, and the replay check the page calls.
set(EGGCHUTE_APP_WEB_SOURCES
  ${CMAKE_SOURCE_DIR}/src/app/web/WebHost.cpp
  ${CMAKE_SOURCE_DIR}/src/app/web/WebReplay.cpp
)
# A source in no list would be left out of every build and fail it later as an undefined
# symbol: say so now, by name.
file(GLOB_RECURSE eggchute_all_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM eggchute_all_sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp
  ${EGGCHUTE_ENGINE_SOURCES} ${EGGCHUTE_ENGINE_DESKTOP_SOURCES} ${EGGCHUTE_BOX2D_SOURCES}
  ${EGGCHUTE_SDL_SOURCES} ${EGGCHUTE_OPENAL_SOURCES} ${EGGCHUTE_FFMPEG_SOURCES}
  ${EGGCHUTE_WEB_BACKEND_SOURCES} ${EGGCHUTE_GAME_SOURCES} ${EGGCHUTE_GAMEPAD_SOURCES}
  ${EGGCHUTE_BOT_SOURCES} ${EGGCHUTE_APP_SOURCES} ${EGGCHUTE_APP_DESKTOP_SOURCES}
  ${EGGCHUTE_APP_WEB_SOURCES})
if(eggchute_all_sources)
  message(FATAL_ERROR "in no list of cmake/Sources.cmake (add each to its folder's): "
                      "${eggchute_all_sources}")
endif()

# The layers above the engine and its backends, the same in both builds: `xml` is the XML
# library the game parts read their texts with, the other arguments the app's host sources.
function(eggchute_add_game_layers xml)
  add_library(eggchute_game STATIC ${EGGCHUTE_GAME_SOURCES})
  target_link_libraries(eggchute_game PUBLIC eggchute_engine ${xml})
  add_library(eggchute_gamepad STATIC ${EGGCHUTE_GAMEPAD_SOURCES})
  target_link_libraries(eggchute_gamepad PUBLIC eggchute_game)
  add_library(eggchute_bot STATIC ${EGGCHUTE_BOT_SOURCES})
  target_link_libraries(eggchute_bot PUBLIC eggchute_game)
  add_library(eggchute_app STATIC ${EGGCHUTE_APP_SOURCES} ${ARGN})
  target_link_libraries(eggchute_app PUBLIC eggchute_game eggchute_gamepad eggchute_bot
    eggchute_sdl eggchute_openal)
endfunction()
