// The validator fails a text that does not fit its box in one of its
// languages, naming the file, the object, the language and the sizes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "integration/RunCommand.h"

namespace fs = std::filesystem;

TEST(TextFitCheck, RejectsTextsTooLongForTheirBoxInAnyLanguage) {
    const fs::path root = fs::temp_directory_path() / ("ds-text-fit-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates/ui");
    std::ofstream(root / "scenes/Game.json") << R"({"objects": [{"name": "Camera"}]})";
    fs::copy_file(fs::path(DS_SOURCE_DIR) / "tests/fixtures/textfit/OverLongText.json",
                  root / "templates/ui/OverLongText.json");

    int status = 0;
    const std::string out =
        integration::RunCommand(std::string(DS_BINARY_DIR) + "/dropstrike-validate --assets " + root.string(), status);
    SCOPED_TRACE(out);
    EXPECT_NE(status, 0);
    // Wrapped onto more lines than the box holds.
    EXPECT_NE(out.find("templates/ui/OverLongText.json: Screen/Button/Label: text \"Cut the rope to free the ball!\" "
                       "(as written) needs"),
              std::string::npos);
    EXPECT_NE(out.find("but its box is 300 x 80"), std::string::npos);
    // A key's English and Chinese fit; its Japanese runs past the box.
    EXPECT_NE(out.find("Screen/Rate: text \"よろしければ評価をお願いします！\" (Japanese) needs 640 x"), std::string::npos);
    EXPECT_EQ(out.find("(English) needs"), std::string::npos);
    EXPECT_EQ(out.find("(Chinese) needs"), std::string::npos);
    EXPECT_EQ(out.find("Screen/Fits"), std::string::npos);
    EXPECT_NE(out.find("1 passed, 1 failed"), std::string::npos);
    fs::remove_all(root);
}
