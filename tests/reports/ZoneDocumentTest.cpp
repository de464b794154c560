#include "reports/ZoneDocumentSource.h"
#include "reports/ZoneReports.h"

#include "ReportFixture.h"
#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace quarven {
namespace {

using test::matchesGolden;
using test::reportData;
using test::ReportZone;

class ZoneDocumentTest : public ::testing::Test {
protected:
    ZoneDocumentTest() {
        m_zone.zoneDir.write("40.zon", readFileBytes(reportData("zone40/40.zon")).value_or(""));
    }

    ReportZone m_zone;
    DefTable m_defs = m_zone.defs();
};

// Every kind of command, named by the room, mob and object lists. A direction or door state
// without a name, a number with no record and a number too short to look up stand as the zone
// editor lists them.
TEST_F(ZoneDocumentTest, AClosedZoneEditorsDocumentListsItsZoneFileAsTheEditorWould) {
    ReportSources sources;
    TakeZoneSourceFromFile(sources, m_zone.zone.areaPath(AreaKind::Zone), m_zone.zone, m_defs);
    ASSERT_TRUE(sources.zone) << sources.missing[index(AreaKind::Zone)];
    const RenderedReport rendered = RenderReport(AreaKind::Zone, sources, m_defs);
    ASSERT_TRUE(rendered.bytes);
    EXPECT_TRUE(matchesGolden(*rendered.bytes, "zone40_Zon.txt"));
}

TEST_F(ZoneDocumentTest, AZoneFileThatCannotBeReadOrListedSaysWhy) {
    ReportSources sources;
    const std::string gone = m_zone.zoneDir.file("gone.zon");
    TakeZoneSourceFromFile(sources, gone, m_zone.zone, m_defs);
    EXPECT_FALSE(sources.zone);
    EXPECT_EQ(sources.missing[index(AreaKind::Zone)], gone + " cannot be read.");

    const std::string odd = m_zone.zoneDir.writeLines("odd.zon", {"not a zone"});
    TakeZoneSourceFromFile(sources, odd, m_zone.zone, m_defs);
    EXPECT_FALSE(sources.zone);
    EXPECT_EQ(sources.missing[index(AreaKind::Zone)].rfind(odd + " cannot be read as a zone file: ", 0), 0u)
        << sources.missing[index(AreaKind::Zone)];
    EXPECT_FALSE(RenderReport(AreaKind::Zone, sources, m_defs).bytes);
}

TEST_F(ZoneDocumentTest, ALoadSlotTheDefinitionFileLacksIsNamedAsTheReason) {
    const std::string zon = m_zone.zoneDir.writeLines(
        "slot.zon", {"#40", "The Report Zone~", "4099 15 1", "*", "E 1 4004 1 77", "S", "#999", "$~"});
    ReportSources sources;
    TakeZoneSourceFromFile(sources, zon, m_zone.zone, m_defs);
    EXPECT_FALSE(sources.zone);
    EXPECT_EQ(sources.missing[index(AreaKind::Zone)], "Def File: LoadSlot.def is missing");
}

} // namespace
} // namespace quarven
