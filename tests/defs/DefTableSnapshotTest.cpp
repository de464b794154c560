/*
 * Contrasts a plain DefTable, which rereads def files on every lookup, with the table returned by
 * Snapshot(), which keeps the contents it saw, spells.def included. The snapshot's copies keep
 * those contents too. A snapshot taken later sees the new files. A file that was absent for a
 * snapshot gives no records, and ValueToName on it throws.
 */
#include "defs/DefTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace quarven {
namespace {

using test::TempDir;

TEST(DefTableSnapshotTest, ReadsEachFileOnceWhileThePlainTableReadsItAnew) {
    TempDir dir;
    dir.write("def/RoomFlags.def", "\"Dark\",1,0\r\n\"No Mob\",4,0\r\n");
    dir.write("def/spells.def", "\"Heal\",28,0,0,0,0\r\n");
    const DefTable table(dir.file("def"));
    const DefTable snapshot = table.Snapshot();
    EXPECT_EQ(snapshot.ValueToNames("RoomFlags.def", 5), "Dark, No Mob");
    EXPECT_EQ(snapshot.SpellNumberToName(28), "Heal");

    // The rewritten files change the answers of the plain table and of later snapshots, but not of
    // the snapshot already taken.
    dir.write("def/RoomFlags.def", "\"Lit\",1,0\r\n");
    dir.write("def/spells.def", "\"Cure\",28,0,0,0,0\r\n");
    EXPECT_EQ(snapshot.ValueToNames("RoomFlags.def", 1), "Dark");
    EXPECT_EQ(snapshot.SpellNumberToName(28), "Heal");
    const DefTable copy = snapshot;
    EXPECT_EQ(copy.NameToValue("RoomFlags.def", "No Mob"), 4);

    EXPECT_EQ(table.ValueToNames("RoomFlags.def", 1), "Lit");
    EXPECT_EQ(table.SpellNumberToName(28), "Cure");
    EXPECT_EQ(table.Snapshot().ValueToNames("RoomFlags.def", 1), "Lit");
}

TEST(DefTableSnapshotTest, AMissingFileStaysMissing) {
    TempDir dir;
    const DefTable snapshot = DefTable(dir.file("def")).Snapshot();
    EXPECT_FALSE(snapshot.Records("ObjAff.def"));
    EXPECT_THROW(snapshot.ValueToName("ObjAff.def", 1), std::exception);
}

} // namespace
} // namespace quarven
