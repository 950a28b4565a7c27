/*
 * Exercises the Files helpers against a real temporary folder: joining paths, reading and writing
 * whole texts, and creating, listing and deleting entries. Failures are reported through the
 * return value plus an optional error string, so the tests check both and clear the string between
 * calls to keep an old message from passing for a new one. Delete and create calls count an
 * already reached goal as success, but refuse an entry of the wrong kind.
 */
#include "engine/platform/Files.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
using engine::Files;
using platform_test::TempFolder;
namespace fs = std::filesystem;

// Reads the file without going through Files, because ReadAllText drops a leading byte-order mark
// and would hide one that WriteAllText had added. Binary mode keeps line endings as stored.
std::string RawBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FilesTest, CombineJoinsAndLetsAnAbsoluteSecondPartWin) {
    EXPECT_EQ(Files::Combine("base", "ObjectStorage"), "base/ObjectStorage");
    EXPECT_EQ(Files::Combine("base/", "key"), "base/key");
    EXPECT_EQ(Files::Combine(Files::Combine("a", "b"), "c"), "a/b/c");
    EXPECT_EQ(Files::Combine("base", "/abs/file"), "/abs/file");
    // An empty part on either side adds no separator, so the result is neither "/file" nor "dir/".
    EXPECT_EQ(Files::Combine("", "file"), "file");
    EXPECT_EQ(Files::Combine("dir", ""), "dir");
}

TEST(FilesTest, WriteThenReadGivesTheSameTextWithoutByteOrderMark) {
    TempFolder dir;
    const std::string path = dir / "note.txt";
    using namespace std::string_literals;
    // The s suffix builds the string from the literal's full length; a plain const char* would
    // stop at the \0 and lose "tail". The mixed \r\n and \n must also survive unchanged.
    const std::string text = "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\nline two\r\n\0tail"s;
    ASSERT_TRUE(Files::WriteAllText(path, text));
    EXPECT_EQ(RawBytes(path), text);  // no byte-order mark in front
    EXPECT_EQ(Files::ReadAllText(path), text);
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_FALSE(Files::DirectoryExists(path));
}

TEST(FilesTest, ReadDropsALeadingByteOrderMark) {
    TempFolder dir;
    const std::string path = dir / "bom.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF{\"a\":1}";
    EXPECT_EQ(Files::ReadAllText(path), "{\"a\":1}");
}

TEST(FilesTest, WriteReplacesTheOldContentAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir / "data.json";
    // The first text is much longer than the second, so writing over it without truncating would
    // leave 4995 old characters behind "short".
    ASSERT_TRUE(Files::WriteAllText(path, std::string(5000, 'x')));
    ASSERT_TRUE(Files::WriteAllText(path, "short"));
    EXPECT_EQ(Files::ReadAllText(path), "short");
    EXPECT_EQ(Files::ListFiles(dir.path().string()), std::vector<std::string>{path});
}

TEST(FilesTest, FailuresComeBackWithTheirReason) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(Files::WriteAllText(dir / "missing/sub/file.txt", "x", &error));
    EXPECT_NE(error.find("missing/sub/file.txt"), std::string::npos) << error;
    // The failed write must not create the missing parent folders as a side effect.
    EXPECT_FALSE(Files::DirectoryExists(dir / "missing"));

    error.clear();
    EXPECT_FALSE(Files::ReadAllText(dir / "absent.txt", &error).has_value());
    EXPECT_NE(error.find("absent.txt"), std::string::npos) << error;

    error.clear();
    // A directory exists but has no text to read, so it counts as a failure and not as an empty
    // string.
    EXPECT_FALSE(Files::ReadAllText(dir.path().string(), &error).has_value());
    EXPECT_FALSE(error.empty());

    // A file standing where a folder should go.
    ASSERT_TRUE(Files::WriteAllText(dir / "plain", "x"));
    error.clear();
    EXPECT_FALSE(Files::CreateDirectory(dir / "plain/sub", &error));
    EXPECT_FALSE(error.empty());
}

TEST(FilesTest, DirectoriesAreCreatedAndDeletedWithEverythingBelow) {
    TempFolder dir;
    const std::string deep = dir / "a/b/c";
    ASSERT_TRUE(Files::CreateDirectory(deep));
    EXPECT_TRUE(Files::DirectoryExists(deep));
    EXPECT_TRUE(Files::CreateDirectory(deep));  // already there is fine
    ASSERT_TRUE(Files::WriteAllText(Files::Combine(deep, "f.txt"), "x"));

    ASSERT_TRUE(Files::DeleteDirectory(dir / "a"));
    EXPECT_FALSE(Files::DirectoryExists(dir / "a"));
    EXPECT_TRUE(Files::DeleteDirectory(dir / "a"));  // already gone is fine

    ASSERT_TRUE(Files::WriteAllText(dir / "file", "x"));
    // The path names a file, so the call fails and the file stays.
    EXPECT_FALSE(Files::DeleteDirectory(dir / "file"));
    EXPECT_TRUE(Files::Exists(dir / "file"));
}

TEST(FilesTest, DeleteRemovesOnlyFiles) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteAllText(dir / "f", "x"));
    EXPECT_TRUE(Files::Delete(dir / "f"));
    EXPECT_FALSE(Files::Exists(dir / "f"));
    EXPECT_TRUE(Files::Delete(dir / "f"));

    ASSERT_TRUE(Files::CreateDirectory(dir / "d"));
    std::string error;
    EXPECT_FALSE(Files::Delete(dir / "d", &error));
    EXPECT_TRUE(Files::DirectoryExists(dir / "d"));
    EXPECT_FALSE(error.empty());
}

TEST(FilesTest, ListFilesGivesSortedFullPathsOfFilesOnly) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteAllText(dir / "b.txt", "1"));
    ASSERT_TRUE(Files::WriteAllText(dir / "a.txt", "2"));
    ASSERT_TRUE(Files::CreateDirectory(dir / "sub"));
    ASSERT_TRUE(Files::WriteAllText(dir / "sub/c.txt", "3"));
    // The files were written b first, so this order shows sorting; sub and the c.txt inside it are
    // left out.
    EXPECT_EQ(Files::ListFiles(dir.path().string()), (std::vector<std::string>{dir / "a.txt", dir / "b.txt"}));
    EXPECT_TRUE(Files::ListFiles(dir / "nowhere").empty());
}

}  // namespace
