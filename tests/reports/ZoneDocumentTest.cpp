#include "reports/ZoneReports.h"
#include "reports/ZoneSources.h"

#include "ReportFixture.h"
#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace quarven {
namespace {

using test::matchesGolden;
using test::reportData;
using test::ReportZone;

constexpr std::array<bool, 4> kClosed{false, false, false, false};
constexpr std::array<bool, 4> kZoneOnly{false, false, false, true};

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
    const ReportSources sources = CollectReportSources(m_zone.zone, kClosed, kZoneOnly, m_defs);
    ASSERT_TRUE(sources.zone) << sources.missing[index(AreaKind::Zone)];
    const RenderedReport rendered = RenderReport(AreaKind::Zone, sources, m_defs);
    ASSERT_TRUE(rendered.bytes);
    EXPECT_TRUE(matchesGolden(*rendered.bytes, "zone40_Zon.txt"));
}

TEST_F(ZoneDocumentTest, ALoadSlotTheDefinitionFileLacksIsNamedAsTheReason) {
    OpenZone zone = m_zone.zone;
    zone.areaPaths[index(AreaKind::Zone)] = m_zone.zoneDir.writeLines(
        "slot.zon", {"#40", "The Report Zone~", "4099 15 1", "*", "E 1 4004 1 77", "S", "#999", "$~"});
    const ReportSources sources = CollectReportSources(zone, kClosed, kZoneOnly, m_defs);
    EXPECT_FALSE(sources.zone);
    EXPECT_EQ(sources.missing[index(AreaKind::Zone)], "Def File: LoadSlot.def is missing");
    EXPECT_FALSE(RenderReport(AreaKind::Zone, sources, m_defs).bytes);
}

} // namespace
} // namespace quarven
