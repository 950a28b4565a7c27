// A PNG that is cut short and one that is no PNG at all fail alike: no
// texture and one error that says the file is not a readable PNG, so a
// broken picture stops nothing by itself and is reported the same way.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

#include <stdlib.h>

namespace {

std::vector<uint8_t> SmallPng() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ds-png-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    const std::filesystem::path file = std::filesystem::path(pattern) / "small.png";
    EXPECT_TRUE(engine::Texture2D(4, 4).SavePNG(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(pattern);
    return bytes;
}

TEST(TexturePng, TruncatedAndGarbageFilesFailTheSameWay) {
    const std::vector<uint8_t> whole = SmallPng();
    ASSERT_GT(whole.size(), 40u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> garbage(whole.size());
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    const std::vector<Case> cases = {
        {"cut after the header", std::vector<uint8_t>(whole.begin(), whole.begin() + 40)},
        {"cut before the end", std::vector<uint8_t>(whole.begin(), whole.end() - 12)},
        {"garbage", garbage},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(engine::Texture2D::DecodePNG(c.bytes.data(), c.bytes.size(), error), nullptr);
        EXPECT_EQ(error.rfind("not a readable PNG", 0), 0u) << error;
    }
    std::string error;
    EXPECT_NE(engine::Texture2D::DecodePNG(whole.data(), whole.size(), error), nullptr) << error;
}

}  // namespace
