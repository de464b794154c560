#include "store/TextFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quarven {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

TEST(TextFileTest, AtomicWriteReplacesTheFileAndLeavesNoScratch) {
    TempDir dir;
    const std::string path = dir.write("30.wld", "old\r\n");
    ASSERT_TRUE(writeLinesAtomic(path, {"#3001", "$~"}, true, dir.file("30.wt2")).ok);
    EXPECT_EQ(dir.read("30.wld"), "#3001\r\n$~\r\n");
    EXPECT_FALSE(fs::exists(dir.file("30.wt2")));
}

TEST(TextFileTest, AtomicWriteThroughALinkUpdatesTheLinkedFile) {
    // Builders link area files into the server's tree: saving must reach the server's copy.
    TempDir dir;
    const std::string target = dir.write("server/30.wld", "old\r\n");
    fs::create_directories(dir.file("work"));
    const std::string link = dir.file("work/30.wld");
    fs::create_symlink(target, link);
    ASSERT_TRUE(writeLinesAtomic(link, {"new"}, true, dir.file("work/30.wt2")).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(dir.read("server/30.wld"), "new\r\n");
    EXPECT_FALSE(fs::exists(dir.file("work/30.wt2")));
    ASSERT_TRUE(copyFileAtomic(dir.write("work/30.wtp", "copied\r\n"), link).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(dir.read("server/30.wld"), "copied\r\n");
}

} // namespace
} // namespace quarven
