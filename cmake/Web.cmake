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

file(GLOB_RECURSE EGGCHUTE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
# The browser plays the movie (src/engine/web/) and runs the frames (src/app/web/).
list(FILTER EGGCHUTE_SOURCES EXCLUDE REGEX
     "/src/(app/main|app/DesktopHost|engine/MovieModule)\\.cpp$|/src/engine/ffmpeg/")
add_library(eggchute_core STATIC ${EGGCHUTE_SOURCES})
# Our SDL2 headers before emscripten's own old SDL folder.
target_include_directories(eggchute_core BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/src ${deps}/include)
target_compile_definitions(eggchute_core PUBLIC EGGCHUTE_VERSION="${PROJECT_VERSION}")
target_link_libraries(eggchute_core PUBLIC
  ${deps}/lib/libSDL2_image.a ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libfreetype.a
  ${deps}/lib/libSDL2.a ${deps}/lib/libsndfile.a ${deps}/lib/libvorbisenc.a
  ${deps}/lib/libvorbis.a ${deps}/lib/libFLAC.a ${deps}/lib/libopus.a ${deps}/lib/libogg.a
  ${deps}/lib/libbox2d.a ${deps}/lib/libsqlite3.a ${deps}/lib/libpugixml.a)

add_executable(eggchute src/app/main.cpp)
target_link_libraries(eggchute PRIVATE eggchute_core)
# The site folder: the page (web/) beside the files it loads, and nothing of the build.
set(web_site ${CMAKE_BINARY_DIR}/site)
set_target_properties(eggchute PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_site})
add_custom_target(eggchute_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web ${web_site}
  COMMENT "Copying the page")

# The assets as the desktop build carries them, font included, packed into eggchute.data.
set(EGGCHUTE_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(web_assets ${CMAKE_BINARY_DIR}/assets)
add_custom_target(eggchute_assets
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_assets}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${web_assets}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_assets}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${EGGCHUTE_FONT_DIR}/DejaVuSans.ttf
          ${EGGCHUTE_FONT_DIR}/DejaVuSans-Bold.ttf ${web_assets}/fonts/
  # Notes for people are no part of the game.
  COMMAND find ${web_assets} -name "*.md" -delete
  COMMENT "Copying assets")
add_dependencies(eggchute eggchute_assets)

target_link_options(eggchute PRIVATE
  -lopenal -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/engine/web/movie_library.js"
  "SHELL:--preload-file ${web_assets}@/assets"
  -sENVIRONMENT=web,worker
  -sINITIAL_MEMORY=96MB -sALLOW_MEMORY_GROWTH=1
  # A thread can only start on a worker made before: a new one is made when the main thread
  # next returns to the browser, and a main thread waiting for that thread never does (the ad
  # service's creative read, awaited a few frames later, hung the page that way). So a worker
  # for each raster thread (RasterWorkers::DefaultThreads: at most 4) and four for the short
  # ones the game starts with std::async.
  -sPTHREAD_POOL_SIZE=8
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  # The replay check the page tests call (src/app/web/WebReplay.cpp): nothing in the game calls
  # it, so the linker would leave it out of the static library's objects.
  -sEXPORTED_FUNCTIONS=_main,_eggchute_verify_replay
  -sEXIT_RUNTIME=0)
# A changed asset packs the data file again.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET eggchute APPEND PROPERTY LINK_DEPENDS ${asset_files}
             ${CMAKE_SOURCE_DIR}/src/engine/web/movie_library.js)
