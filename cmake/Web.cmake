# The web build (emcmake; scripts/web drives it): the game as eggchute.js, eggchute.wasm and
# eggchute.data (the assets, mounted at /assets) for our own page in web/. The libraries come
# from EGGCHUTE_WEB_DEPS, built from Debian's source packages by scripts/web-libs.

set(EGGCHUTE_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the web")
if(NOT EGGCHUTE_WEB_DEPS)
  message(FATAL_ERROR "EGGCHUTE_WEB_DEPS is not set: build the web version with scripts/web")
endif()
set(deps ${EGGCHUTE_WEB_DEPS})

# The raster workers are threads: every object, the libraries' too, is built with -pthread.
add_compile_options(-pthread)
# Clang 14 warns that the coroutines of libc++ 13's <experimental/coroutine> will go away.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-pthread)

include(cmake/Sources.cmake)
# One library per layer as on the desktop (CMakeLists.txt); the browser plays the movie
# (src/engine/web/) and runs the frames (src/app/web/), and has no movie module.
add_library(eggchute_engine STATIC ${EGGCHUTE_ENGINE_SOURCES})
# Our SDL2 headers before emscripten's own old SDL folder.
target_include_directories(eggchute_engine BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/src ${deps}/include)
target_compile_definitions(eggchute_engine PUBLIC EGGCHUTE_VERSION="${PROJECT_VERSION}")
target_link_libraries(eggchute_engine PUBLIC eggchute_box2d eggchute_web_backend
  ${deps}/lib/libvorbisfile.a ${deps}/lib/libvorbis.a ${deps}/lib/libogg.a
  ${deps}/lib/libsqlite3.a)
add_library(eggchute_box2d STATIC ${EGGCHUTE_BOX2D_SOURCES})
target_link_libraries(eggchute_box2d PUBLIC eggchute_engine ${deps}/lib/libbox2d.a)
add_library(eggchute_web_backend STATIC ${EGGCHUTE_WEB_BACKEND_SOURCES})
target_link_libraries(eggchute_web_backend PUBLIC eggchute_engine)
add_library(eggchute_sdl STATIC ${EGGCHUTE_SDL_SOURCES})
target_link_libraries(eggchute_sdl PUBLIC eggchute_engine
  ${deps}/lib/libSDL2_image.a ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libfreetype.a
  ${deps}/lib/libSDL2.a)
add_library(eggchute_openal STATIC ${EGGCHUTE_OPENAL_SOURCES})
target_link_libraries(eggchute_openal PUBLIC eggchute_engine)
eggchute_add_game_layers(${deps}/lib/libpugixml.a ${EGGCHUTE_APP_WEB_SOURCES})

add_executable(eggchute src/app/main.cpp)
target_link_libraries(eggchute PRIVATE eggchute_app)
# The site folder: the page (web/) beside the files it loads, and nothing of the build.
set(web_site ${CMAKE_BINARY_DIR}/site)
set_target_properties(eggchute PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_site})
add_custom_target(eggchute_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web ${web_site}
  COMMENT "Copying the page")

# The assets as the desktop build carries them, packed into eggchute.data, with the font cut to
# the characters the game's texts use (a ninth of the full faces).
set(EGGCHUTE_FONT_DIR /usr/share/fonts/truetype/dejavu)
# Debian's Python, where Debian's fonttools is.
find_program(EGGCHUTE_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_assets ${CMAKE_BINARY_DIR}/assets)
add_custom_target(eggchute_assets
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_assets}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${web_assets}
  COMMAND ${EGGCHUTE_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_fonts.py
          --assets ${CMAKE_SOURCE_DIR}/assets --sources ${CMAKE_SOURCE_DIR}/src
          --out ${web_assets}/fonts
          ${EGGCHUTE_FONT_DIR}/DejaVuSans.ttf ${EGGCHUTE_FONT_DIR}/DejaVuSans-Bold.ttf
  # Notes for people are no part of the game.
  COMMAND find ${web_assets} -name "*.md" -delete
  # The movies are files of the site, fetched when one plays (movie_library.js), not bytes the
  # first frame waits for.
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_site}/assets/movies
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_assets}/movies ${web_site}/assets/movies
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_assets}/movies
  # The voices and music (over half the bytes) are a package of their own, fetched after the
  # first frame: the game holds a sound not yet come as pending.
  COMMAND ${EGGCHUTE_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_late_package.py
          --assets ${web_assets} --site ${web_site} --work ${CMAKE_BINARY_DIR}/late
          --packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager voices music
  COMMENT "Copying assets")
add_dependencies(eggchute eggchute_assets)

# What the game takes from the start (the policy screen at 844x390 at ratio 3 uses 64 MB); the
# memory grows past it where more pictures are drawn, 76 MB on the menu there.
set(EGGCHUTE_WEB_INITIAL_MEMORY 64MB CACHE STRING "The WebAssembly memory at start")
target_link_options(eggchute PRIVATE
  -lopenal -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/engine/web/movie_library.js"
  "SHELL:--preload-file ${web_assets}@/assets"
  -sENVIRONMENT=web,worker
  -sINITIAL_MEMORY=${EGGCHUTE_WEB_INITIAL_MEMORY} -sALLOW_MEMORY_GROWTH=1
  # A thread can only start on a worker made before: a new one is made when the main thread
  # next returns to the browser, and a main thread waiting for that thread never does (the ad
  # service's creative read, awaited a few frames later, hung the page that way). So a worker
  # for each raster thread (RasterWorkers::DefaultThreads: at most 4) and four for the short
  # ones the game starts with std::async.
  -sPTHREAD_POOL_SIZE=8
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  # The replay check the page tests call and the share link's code (src/app/web/WebReplay.cpp):
  # nothing in the game calls them, so the linker would leave them out of the static library.
  -sEXPORTED_FUNCTIONS=_main,_eggchute_verify_replay,_eggchute_last_run_code
  -sEXIT_RUNTIME=0)
# A changed asset packs the data file again.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET eggchute APPEND PROPERTY LINK_DEPENDS ${asset_files}
             ${CMAKE_SOURCE_DIR}/tools/web_fonts.py ${CMAKE_SOURCE_DIR}/tools/web_late_package.py
             ${CMAKE_SOURCE_DIR}/src/engine/web/movie_library.js)
