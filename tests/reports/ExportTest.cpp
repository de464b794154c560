/*
 * Tests the export dialog's logic in three layers. CheckExport and ExportProblemMessage judge the
 * directory, the name and the ticked documents. ExportTarget and OverwriteQuestion build each
 * output path and the prompt shown for an existing one. RunExport writes the ticked documents in a
 * fixed order into a temporary directory, using one ReportZone fixture whose sources gain a zone
 * header. An overwrite callback, or null when no target exists yet, decides each existing target,
 * and each step's result is checked on its own so one skipped or failed document cannot hide the
 * others.
 */
#include "reports/Export.h"

#include "ReportFixture.h"
#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::ReportZone;

// One row of the parameterized check: the name labels the test, and the expected problem and its
// dialog message must come back together for these inputs.
struct CheckCase {
    const char* name;
    std::string dir;
    std::string fileName;
    std::array<bool, 4> ticked;
    ExportProblem problem;
    std::string message;
};

// Makes gtest print only the case name when a parameter appears in a failure, rather than the raw
// bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ExportCheckTest, NamesTheFirstProblemInTheDialogsOrder) {
    const CheckCase& c = GetParam();
    // Each case leaves one condition for CheckExport to report; NoPathComesFirst also leaves the
    // name empty and nothing ticked, so the path check must run before the others.
    const ExportProblem problem = CheckExport(c.dir, c.fileName, c.ticked);
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(ExportProblemMessage(problem), c.message);
}

// Four tick boxes, one per document; kZoneOnly ticks only the last slot, which is enough to get
// past the nothing-ticked check.
constexpr std::array<bool, 4> kNone{false, false, false, false};
constexpr std::array<bool, 4> kZoneOnly{false, false, false, true};

// The generator turns each case's name into the test name, so names must stay unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCheckTest,
    ::testing::Values(
        CheckCase{"NoPathComesFirst", "", "", kNone, ExportProblem::NoPath, "You mush select a path!"},
        CheckCase{"NoName", "/out/", "", kZoneOnly, ExportProblem::NoName, "You must select a name!"},
        CheckCase{"NothingTicked", "/out/", "abc", kNone, ExportProblem::NothingTicked,
                  "No files selected for export."},
        CheckCase{"SlashInTheName", "/out/", "../abc", kZoneOnly, ExportProblem::NameWithSlash,
                  "The name cannot hold \"/\": choose the directory with the \"...\" button."},
        CheckCase{"Ready", "/out/", "abc", kZoneOnly, ExportProblem::None, ""}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(ExportTargetTest, IsTheDirectoryTheNameAndTheKindsSuffix) {
    // A directory with or without its trailing slash gives one separator, so "/out" and "/out/"
    // both give "/out/abc_Obj.txt"; the name is kept as typed, underscores included, and only the
    // kind's suffix and ".txt" are added.
    EXPECT_EQ(ExportTarget("/out/", "abc", AreaKind::Mob), "/out/abc_Mob.txt");
    EXPECT_EQ(ExportTarget("/out", "abc", AreaKind::Object), "/out/abc_Obj.txt");
    EXPECT_EQ(ExportTarget("/out/", "My_Zone", AreaKind::World), "/out/My_Zone_Wld.txt");
    EXPECT_EQ(ExportTarget("/out/", "abc", AreaKind::Zone), "/out/abc_Zon.txt");
    // The question starts with the full path and has two blanks after "Exists!".
    EXPECT_EQ(OverwriteQuestion("/out/abc_Mob.txt"),
              "/out/abc_Mob.txt Exists!  Do you wish to overwrite this file?");
}

class RunExportTest : public ::testing::Test {
protected:
    // The fixture's sources cover only the room, mob and object documents; this adds zone header
    // data with an empty entry list so the zone document can be written too.
    ReportSources sourcesWithZone() const {
        ReportSources sources = m_zone.sources();
        sources.zone = ZoneReportData{"40", "The Report Zone", "Always", "15", {}};
        return sources;
    }

    ReportZone m_zone;
    test::TempDir m_out;
};

TEST_F(RunExportTest, WritesTheTickedDocumentsMobsObjectsWorldZone) {
    // With all four ticked, steps come back in the order mob, object, world, zone. A null callback
    // is passed because the fresh temporary directory holds no target to ask about.
    const std::vector<ExportStep> steps = RunExport(m_out.path() + "/", "abc", {true, true, true, true},
                                                    sourcesWithZone(), m_zone.defs(), nullptr);
    std::vector<std::string> written;
    for (const ExportStep& step : steps) {
        EXPECT_EQ(step.result.outcome, ReportResult::Outcome::Written) << step.result.error;
        written.push_back(step.result.path);
    }
    EXPECT_EQ(written, (std::vector<std::string>{m_out.file("abc_Mob.txt"), m_out.file("abc_Obj.txt"),
                                                 m_out.file("abc_Wld.txt"), m_out.file("abc_Zon.txt")}));
    // The exported world document must be byte-identical to the golden file that the world
    // rendering test also compares against.
    EXPECT_TRUE(test::matchesGolden(m_out.read("abc_Wld.txt"), "zone40_Wld.txt"));
}

TEST_F(RunExportTest, MobsAndZoneTickedWriteTwoDocumentsMobsFirst) {
    const std::vector<ExportStep> steps = RunExport(m_out.path() + "/", "abc", {false, true, false, true},
                                                    sourcesWithZone(), m_zone.defs(), nullptr);
    // Only ticked kinds produce steps; unticked ones leave no step and no file.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].result.path, m_out.file("abc_Mob.txt"));
    EXPECT_EQ(steps[1].result.path, m_out.file("abc_Zon.txt"));
    EXPECT_FALSE(fileExists(m_out.file("abc_Wld.txt")));
    EXPECT_FALSE(fileExists(m_out.file("abc_Obj.txt")));
}

TEST_F(RunExportTest, AnExistingTargetAnsweredNoIsLeftAloneAndTheOthersAreWritten) {
    // A pre-existing object target; the callback records every path it is asked about and refuses
    // each, so only this file should be asked about and it must keep its old bytes.
    m_out.write("abc_Obj.txt", "keep me");
    std::vector<std::string> asked;
    const std::vector<ExportStep> steps =
        RunExport(m_out.path() + "/", "abc", {true, true, true, false}, sourcesWithZone(), m_zone.defs(),
                  [&](const std::string& target) {
                      asked.push_back(target);
                      return false;
                  });
    EXPECT_EQ(asked, std::vector<std::string>{m_out.file("abc_Obj.txt")});
    ASSERT_EQ(steps.size(), 3u);
    // A refused target still yields a step, flagged as skipped, in its place in the order, and the
    // world document after it is still written.
    EXPECT_TRUE(steps[1].skipped);
    EXPECT_EQ(m_out.read("abc_Obj.txt"), "keep me");
    EXPECT_TRUE(fileExists(m_out.file("abc_Mob.txt")));
    EXPECT_TRUE(fileExists(m_out.file("abc_Wld.txt")));
}

TEST_F(RunExportTest, ADocumentThatCannotBeWrittenDoesNotStopTheOthers) {
    // A directory where the mob document should go cannot be replaced by a file.
    std::filesystem::create_directory(m_out.file("abc_Mob.txt"));
    // The callback agrees to every overwrite, so the mob step fails at the write itself; its error
    // must name the target path, and the object and world steps after it still report Written.
    const std::vector<ExportStep> steps =
        RunExport(m_out.path() + "/", "abc", {true, true, true, false}, sourcesWithZone(), m_zone.defs(),
                  [](const std::string&) { return true; });
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_TRUE(steps[0].result.failed());
    EXPECT_NE(steps[0].result.error.find(m_out.file("abc_Mob.txt")), std::string::npos)
        << steps[0].result.error;
    EXPECT_EQ(steps[1].result.outcome, ReportResult::Outcome::Written);
    EXPECT_EQ(steps[2].result.outcome, ReportResult::Outcome::Written);
}

} // namespace
} // namespace quarven
