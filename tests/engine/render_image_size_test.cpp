/*
 * Checks that engine::ReadImageSize finds a picture's width and height from the start of an SVG or
 * PNG, and refuses with a reason what it cannot measure or what is too large. Each test writes
 * small files through the fixture, reads them back and compares the sizes or the error text. The
 * contents are mostly bare headers or unclosed root tags, so the reader must manage without a
 * complete picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/ImageInfo.h"

namespace {

namespace fs = std::filesystem;

class ImageSizeTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) {
        fs::path file = dir_ / name;
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned. An older file of the same name is replaced, which lets a
        // test reuse "a.svg" for each case.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_ = [] {
        // The process id keeps test processes running side by side out of each other's folder.
        fs::path d = fs::temp_directory_path() / ("image_size_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
};

TEST_F(ImageSizeTest, SvgSizesComeFromTheRootElement) {
    struct Case {
        const char* svg;
        int width, height;
    };
    // Points become pixels at 4/3, so 24pt by 12pt gives 32 by 16. Sizes from a viewBox are its
    // third and fourth numbers, rounded: 55.6 by 20.4 gives 56 by 20.
    const std::vector<Case> cases = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="700" height="320">)", 700, 320},
        {R"(<svg width='80px' height = '40px' viewBox='0 0 8 4'>)", 80, 40},
        {"<?xml version=\"1.0\"?>\n<!-- a comment -->\n<svg\n  height=\"12pt\"\n  width=\"24pt\">",
         32, 16},
        // Relative sizes fall back to the viewBox; stroke-width is not the width.
        {R"(<svg stroke-width="3" width="100%" height="100%" viewBox="0,0,190 , 60">)", 190, 60},
        {R"(<svg viewBox="10 10 55.6 20.4"><rect width="9" height="9"/></svg>)", 56, 20},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(engine::ReadImageSize(Write("a.svg", c.svg), w, h, error))
            << c.svg << ": " << error;
        EXPECT_EQ(w, c.width) << c.svg;
        EXPECT_EQ(h, c.height) << c.svg;
    }
}

TEST_F(ImageSizeTest, PngSizeComesFromTheHeader) {
    // The length 29 is given because the text holds zero bytes, which would otherwise end it
    // early. Sizes are stored high byte first: 07 80 is 7 * 256 + 128 = 1920, and 04 38 is 4 * 256
    // + 56 = 1080.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x07\x80\0\0\x04\x38\x08\x06\0\0\0", 29);
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(engine::ReadImageSize(Write("b.png", png), w, h, error)) << error;
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
}

// A PNG header of the given size (the rest of the file is not read).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t v : {width, height}) {
        // Writes the highest byte first, as PNG does: 30000 is 0x7530 and becomes 00 00 75 30.
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += char((v >> shift) & 0xff);
        }
    }
    return png + std::string("\x01\x03\0\0\0", 5);
}

// Pictures a texture cannot hold are refused by their size alone: decoded, a 30000x30000
// PNG of under a megabyte took gigabytes and crashed inside SDL.
TEST_F(ImageSizeTest, PicturesTooLargeForATextureAreRefusedByTheirHeader) {
    struct Case {
        const char* name;
        std::string bytes;
        bool holdable;
    };
    // Area counts as well as sides: 9000 by 9000 is refused at 81 million pixels, though a side of
    // 16384 passes in "screen.svg". The values 1e10 and inf do not fit an int, so they must be
    // caught before conversion.
    const std::vector<Case> cases = {
        {"huge.png", PngHeader(30000, 30000), false},
        {"wide.png", PngHeader(engine::kMaxImageSide + 1, 1), false},
        {"square.png", PngHeader(9000, 9000), false},
        {"widest.png", PngHeader(engine::kMaxImageSide, 4096), true},
        {"big.svg", R"(<svg width="30000" height="30000" viewBox="0 0 1 1">)", false},
        {"far.svg", R"(<svg width="1e10" height="1">)", false},
        {"endless.svg", R"(<svg width="inf" height="10">)", false},
        {"box.svg", R"(<svg viewBox="0 0 20000 10">)", false},
        {"screen.svg", R"(<svg width="16384" height="2000">)", true},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::string error;
        EXPECT_EQ(engine::ReadImageSize(Write(c.name, c.bytes), w, h, error), c.holdable)
            << c.name << ": " << error;
        if (!c.holdable) {
            EXPECT_NE(error.find("larger than a texture can hold"), std::string::npos) << error;
        }
    }
}

TEST_F(ImageSizeTest, BadFilesGiveAReason) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // "text.png" is long enough, so its signature must give it away, while "short.png" ends after
    // four bytes. "nosize.svg" has a root element but neither sizes nor a viewBox.
    const std::vector<Case> cases = {
        {"none.svg", "<html></html>"},
        {"nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>"},
        {"text.png", "not a png at all, but long enough to hold a header"},
        {"short.png", "\x89PNG"},
        {"image.gif", "GIF89a"},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        std::string error;
        EXPECT_FALSE(engine::ReadImageSize(Write(c.name, c.bytes), w, h, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // A file that does not exist is told apart from a bad one by this exact text.
    std::string error;
    int w = 0, h = 0;
    EXPECT_FALSE(engine::ReadImageSize(dir_ / "missing.svg", w, h, error));
    EXPECT_EQ(error, "cannot open");
}

}  // namespace
