// The game finds its assets and movie module from where its binary is: the build folder, an
// installed layout under any prefix, else the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AppPaths.h"
#include "engine/MovieModule.h"
#include "support/Driver.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

// The layout the install rules make (games/, lib/<multiarch>/eggchute/ on Debian).
TEST(AppPaths, AnInstalledLayoutUnderAnyPrefix) {
    support::TempFolder root;
    const fs::path prefix = root.path() / "some" / "prefix";
    const fs::path binary = prefix / EGGCHUTE_TEST_INSTALL_BINDIR / "eggchute";
    const fs::path module = prefix / EGGCHUTE_TEST_INSTALL_MODULEDIR / "libeggchute_movie.so";
    Touch(binary);
    Touch(prefix / "share" / "eggchute" / "scenes" / "roster.json");
    Touch(module);

    EXPECT_EQ(app::FindAssetsFolder("", binary), prefix / "share" / "eggchute");
    EXPECT_EQ(engine::FindMovieModule(binary), module);
    EXPECT_EQ(app::FindAssetsFolder("/asked/for", binary), fs::path("/asked/for"));
}

TEST(AppPaths, TheBuildFolderBeforeTheSourceTree) {
    support::TempFolder root;
    const fs::path binary = root.path() / "eggchute";
    Touch(binary);
    // Nothing beside it: the source tree's assets, the build's module.
    EXPECT_EQ(app::FindAssetsFolder("", binary), fs::path(EGGCHUTE_SOURCE_ASSETS));
    EXPECT_EQ(engine::FindMovieModule(binary), fs::path(EGGCHUTE_BUILD_MOVIE_MODULE));

    Touch(root.path() / "assets" / "scenes" / "roster.json");
    Touch(root.path() / "libeggchute_movie.so");
    EXPECT_EQ(app::FindAssetsFolder("", binary), root.path() / "assets");
    EXPECT_EQ(engine::FindMovieModule(binary), root.path() / "libeggchute_movie.so");
}

}  // namespace
