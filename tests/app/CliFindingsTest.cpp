/*
 * Checks how the normalize and list subcommands treat world-file lines the program cannot read.
 * Each test writes zone 30's world file from Lines built by room() and join(), calls RunCli with
 * --home first and the world file last, and reads the normalized copy from out/30.wld. Normalize
 * exits with 1 and writes nothing on some findings unless --force is given, while kept flags alone
 * leave it at 0.
 */
#include "app/Cli.h"

#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// A program directory with the default def files and zone 30 in zones/, whose world file is given.
class CliFindingsTest : public ::testing::Test {
protected:
    // Mob, object and zone files are skeletons; only the world file changes between tests.
    void SetUp() override {
        m_dir.installDefaultDefs();
        for (AreaKind kind : {AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
            m_dir.writeLines(std::string("zones/30") + AreaExtension(kind), Skeleton(kind, 30, "The Town"));
        }
    }

    void world(const Lines& lines) { m_dir.writeLines("zones/30.wld", lines); }

    // The world file goes last, e.g. --home DIR normalize DIR/out DIR/zones/30.wld.
    CliRun run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--home", m_dir.path()});
        args.push_back(m_dir.file("zones/30.wld"));
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunCli(args, out, err);
        return {code, out.str(), err.str()};
    }

    std::string written() const { return m_dir.read("out/30.wld"); }

    TempDir m_dir;
};

// A complete room in six lines; its flags line "30 0 0" and closing "S" are what the damaged rooms
// below lack or change.
Lines room(const std::string& number, const std::string& name) {
    return {"#" + number, name + "~", "About " + name + ".", "~", "30 0 0", "S"};
}

Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// A world file whose room 3000 has an extra description with keyword "$" normalizes to every room.
TEST_F(CliFindingsTest, KeywordDollarKeepsTheRoomsAfterIt) {
    // The "$~" keyword of the E block must not be taken for the end marker at #9999.
    const Lines lines = join({{"#3000", "A~", "About A.", "~", "30 0 0", "E", "$~", "A sign.", "~", "S"},
                              room("3001", "B"),
                              room("3002", "C"),
                              {"#9999", "$~"}});
    world(lines);
    const CliRun r = run({"normalize", m_dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Output equal to input line for line shows nothing after the keyword was dropped.
    EXPECT_EQ(written(), joinLines(lines));
}

// Room 3000 without its "S" line takes room 3001 in: normalize names the lines and writes nothing.
TEST_F(CliFindingsTest, NormalizeRefusesToDropLinesUnlessForced) {
    Lines damaged = room("3000", "A");
    damaged.pop_back();
    world(join({damaged, room("3001", "B"), {"#9999", "$~"}}));

    CliRun r = run({"normalize", m_dir.file("out")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Room 3000, line 6: \"#3001\" stands inside the room"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Room 3000, line 7: \"B~\" will be dropped"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Nothing was written"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("out/30.wld")));

    r = run({"normalize", "--force", m_dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Room 3000, line 6"), std::string::npos) << r.err;
    // With --force the findings are still printed, room 3000 gets its "S" back and room 3001's
    // lines are gone.
    EXPECT_EQ(written(), joinLines(join({room("3000", "A"), {"#9999", "$~"}})));
}

// A description line "S" ends room 3000 early: its text is named, the rest stands between rooms.
TEST_F(CliFindingsTest, DescriptionLineSIsNamed) {
    world(join(
        {{"#3000", "A~", "First.", "S", "Second.", "~", "30 8 1", "S"}, room("3001", "B"), {"#9999", "$~"}}));
    const CliRun r = run({"normalize", m_dir.file("out")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find("Room 3000, line 3: the description has no closing \"~\" before the end of the room"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Line 5: \"Second.\" stands between rooms; it is kept where it is"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("out/30.wld")));
}

TEST_F(CliFindingsTest, ListPrintsTheFindingsOnStandardError) {
    world(
        join({{"#3000", "A~", "~", "25 cg 0", "*stray", "S"}, room("3001", "B"), {"#9999", "$~", "after"}}));
    const CliRun r = run({"list", "world"});
    // list exits with 0 despite the findings and prints each room as number - name.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "3000 - A\n3001 - B\n");
    EXPECT_EQ(r.err,
              "Some lines of " + m_dir.file("zones/30.wld") +
                  " cannot be read by Quarven. What happens to them when the room holding them is "
                  "changed:\n"
                  "Room 3000, line 4: flags \"cg\" are not a number; they are kept until the flags are "
                  "changed\n"
                  "Room 3000, line 5: \"*stray\" will be dropped\n"
                  "Line 15: \"after\" and the 0 lines after it follow the end of the file and will be "
                  "dropped\n");
}

TEST_F(CliFindingsTest, KeptTextAloneDoesNotStopNormalize) {
    world(join({{"#3000", "A~", "~", "25 cg 0", "S"}, {"#9999", "$~"}}));
    const CliRun r = run({"normalize", m_dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("flags \"cg\""), std::string::npos);
    // The kept flags "cg" come through, while the first number of that line becomes 30 and the
    // empty description gains an empty line.
    EXPECT_EQ(written(), joinLines({"#3000", "A~", "", "~", "30 cg 0", "S", "#9999", "$~"}));
}

} // namespace
} // namespace quarven
