#include "world/RoomEditor.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "world/WorldFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quarven {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<std::string> corpusWorldFiles() {
    std::vector<std::string> files;
    const std::string dir = test::corpusDir();
    if (dir.empty()) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wld") {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

// The zone number of a world file: its first header without the last two digits.
long long zoneOf(const Lines& lines) {
    for (const std::string& line : lines) {
        if (line.size() > 1 && line[0] == '#') {
            const std::string digits = line.substr(1);
            return digits.size() > 2 ? std::stoll(digits.substr(0, digits.size() - 2)) : 0;
        }
    }
    return 0;
}

// Every real world file opens, lists, and reads each of its rooms; a terrain code the default
// def files lack ends in the fatal message that names the file, never in a crash.
TEST(WorldCorpus, EveryWorldFileOpensListsAndReadsItsRooms) {
    const std::vector<std::string> files = corpusWorldFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        TempDir dir;
        dir.installDefaultDefs();
        // A copy, so that no working copy is ever made beside the corpus.
        const std::string bytes = readFileBytes(path).value_or(std::string());
        const std::string copy = dir.write(fs::path(path).filename().string(), bytes);
        OpenZone zone;
        zone.areaPaths = {copy, "", "", ""};
        zone.zoneNumber = zoneOf(splitLines(bytes));
        const AppSettings settings;
        const DefTable defs(dir.file("def"));
        RoomEditor editor(zone, settings, defs, dir.path());
        ASSERT_TRUE(editor.Open().opened());
        EXPECT_FALSE(editor.list().empty());
        int read = 0;
        int fatal = 0;
        for (const ListEntry& entry : editor.list()) {
            try {
                if (editor.LoadRoom(entry.text)) {
                    ++read;
                }
            } catch (const FatalError& e) {
                EXPECT_NE(std::string(e.what()).find("WorldTerrain.def"), std::string::npos) << e.what();
                ++fatal;
            }
        }
        EXPECT_EQ(read + fatal, static_cast<int>(editor.list().size()));
    }
}

// Read, write, read again: the second write gives the same lines as the first for every room.
TEST(WorldCorpus, EveryRoomWritesTheSameLinesTwice) {
    const std::vector<std::string> files = corpusWorldFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const Lines lines = readLines(path).value_or(Lines{});
        for (const ListEntry& entry : GenerateList(lines, RoomRecordRules())) {
            const auto room = ReadRoom(lines, entry.number);
            ASSERT_TRUE(room) << entry.number;
            const Lines first = WriteRoom(*room, 30);
            const auto again = ReadRoom(first, entry.number);
            ASSERT_TRUE(again) << entry.number;
            EXPECT_EQ(WriteRoom(*again, 30), first) << entry.number;
        }
    }
}

} // namespace
} // namespace quarven
