/*
 * Tests the print plan: which documents a print job wants and in what order, which file supplies
 * each document's raw code, and how that file's bytes become the printed buffer.
 */
#include "reports/PrintPlan.h"

#include <gtest/gtest.h>

namespace quarven {
namespace {

TEST(PrintPlanTest, PrintAllWantsEveryDocumentWorldFirst) {
    // Print all ignores the ticks and lists world, mob, object, zone; print selected keeps that
    // order but includes only the ticked slots.
    EXPECT_EQ(WantedDocuments(true, {false, false, false, false}),
              (std::vector<AreaKind>{AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}));
}

TEST(PrintPlanTest, PrintSelectedWantsOnlyTheTickedOnesInOrder) {
    EXPECT_EQ(WantedDocuments(false, {false, false, false, true}), std::vector<AreaKind>{AreaKind::Zone});
    EXPECT_EQ(WantedDocuments(false, {false, true, false, true}),
              (std::vector<AreaKind>{AreaKind::Mob, AreaKind::Zone}));
    EXPECT_TRUE(WantedDocuments(false, {false, false, false, false}).empty());
}

TEST(PrintPlanTest, RawCodeIsTheWorkingCopyOfAnOpenEditorAndTheAreaFileOfAClosedOne) {
    OpenZone zone;
    zone.areaPaths = {"/z/30.wld", "/z/30.mob", "/z/30.obj", "/z/30.zon"};
    zone.workingPaths = {"/z/30.wtp", "/z/30.mtp", "/z/30.otp", "/z/30.ztp"};
    // The flag picks the working copy; an empty working path falls back to the area file even with
    // the flag set.
    EXPECT_EQ(RawCodeFile(zone, AreaKind::Zone, true), "/z/30.ztp");
    EXPECT_EQ(RawCodeFile(zone, AreaKind::Mob, false), "/z/30.mob");
    zone.workingPaths[index(AreaKind::World)].clear();
    EXPECT_EQ(RawCodeFile(zone, AreaKind::World, true), "/z/30.wld");
}

TEST(PrintPlanTest, TheBufferJoinsTheLinesWithLineFeeds) {
    // CR LF, a lone CR and a LF each become one line feed, and the final line ending is dropped.
    EXPECT_EQ(PrintBufferText("#3000\r\nName~\rx\ny\r\n"), "#3000\nName~\nx\ny");
    EXPECT_EQ(PrintBufferText(""), "");
}

} // namespace
} // namespace quarven
