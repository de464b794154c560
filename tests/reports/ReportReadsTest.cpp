/*
 * Counts, through Linux inotify, how often rendering and exporting open each definition file, so
 * that a document naming thousands of codes does not reread a file per record. OpenCounter watches
 * the definition directory and turns queued open events into a count per file name. Each test
 * drains the counter before the work and reads it after. The fixture writes a large zone, collects
 * its four sources once and checks their sizes, so a low count cannot come from an empty document.
 */
#include "reports/Export.h"
#include "reports/ZoneReports.h"
#include "reports/ZoneSources.h"

#include "support/FullReportZone.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <map>
#include <string>

namespace quarven {
namespace {

// Counts the opening of each file in one directory, as the kernel reports it.
class OpenCounter {
public:
    // Without the nonblocking flag, take would block in read once the queue is empty; the watch is
    // added only if the descriptor was created, and watching() reports whether both steps
    // succeeded.
    explicit OpenCounter(const std::string& dir) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0) {
            m_watch = inotify_add_watch(m_fd, dir.c_str(), IN_OPEN);
        }
    }
    ~OpenCounter() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool watching() const { return m_fd >= 0 && m_watch >= 0; }
    bool overflowed() const { return m_overflow; }

    // The openings since the last call, by file name.
    std::map<std::string, int> take() {
        // Reads until read returns zero or an error; on the nonblocking descriptor an empty queue
        // ends the loop instead of waiting, and a descriptor that was never created yields an
        // empty map.
        std::map<std::string, int> opened;
        // Aligned for inotify_event because events are read in place through a cast.
        alignas(inotify_event) char buffer[64 * 1024];
        while (true) {
            const ssize_t got = read(m_fd, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An overflow means events were dropped, so counts from the same drain are below
                // the real ones; the flag lets tests reject them.
                if (event->mask & IN_Q_OVERFLOW) {
                    m_overflow = true;
                } else if (event->len > 0) {
                    ++opened[event->name];
                }
                // Each record is the fixed header plus len bytes of padded name, so the next
                // record starts there.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opened;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
    bool m_overflow = false;
};

constexpr std::array<bool, 4> kClosed{false, false, false, false};
constexpr std::array<bool, 4> kAll{true, true, true, true};

class ReportReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir.installDefaultDefs();
        m_zone = test::writeFullReportZone(m_dir, 2000);
        // The sources are collected once here and reused by each test, with kClosed and kAll
        // passed as the two flag arrays.
        m_sources = CollectReportSources(m_zone, kClosed, kAll, m_defs);
        ASSERT_TRUE(m_sources.rooms && m_sources.mobs && m_sources.objects && m_sources.zone)
            << m_sources.missing[3];
        ASSERT_EQ(m_sources.rooms->list.size(), 100u);
        ASSERT_EQ(m_sources.mobs->list.size(), 100u);
        ASSERT_EQ(m_sources.objects->list.size(), 100u);
    }

    test::TempDir m_dir;
    OpenZone m_zone;
    // Declared after m_dir, which must already be constructed when its path is taken; the
    // definition files themselves are installed later, in SetUp.
    DefTable m_defs{m_dir.file("def")};
    ReportSources m_sources;
};

// The full zone's documents name thousands of codes, each through a definition file: every file
// is read once for a whole document, however many records name codes through it.
TEST_F(ReportReadsTest, EachDocumentReadsEachDefinitionFileOnce) {
    OpenCounter counter(m_defs.dir());
    ASSERT_TRUE(counter.watching());
    const std::map<AreaKind, const char*> namedThrough = {{AreaKind::World, "WorldTerrain.def"},
                                                          {AreaKind::Mob, "MobSex.def"},
                                                          {AreaKind::Object, "ItemType.def"}};
    for (const auto& [kind, file] : namedThrough) {
        // Drains opens from earlier steps so that the count covers this document alone.
        counter.take();
        const RenderedReport rendered = RenderReport(kind, m_sources, m_defs);
        ASSERT_TRUE(rendered.error.empty()) << rendered.error;
        ASSERT_TRUE(rendered.bytes);
        const std::map<std::string, int> opened = counter.take();
        ASSERT_FALSE(counter.overflowed());
        // The named file must be among the opens, so the document really used it, and every file
        // opened must be opened once.
        EXPECT_EQ(opened.count(file), 1u) << file;
        for (const auto& [name, count] : opened) {
            EXPECT_EQ(count, 1) << name << " in the document of kind " << index(kind);
        }
    }
}

TEST_F(ReportReadsTest, AZoneListNamesItsLoadSlotsThroughOneRead) {
    OpenCounter counter(m_defs.dir());
    ASSERT_TRUE(counter.watching());
    // Collecting only the zone source opens the load-slot definitions once; the entry count is
    // 2000 + 2000 / 7 = 2000 + 285 = 2285.
    m_sources = CollectReportSources(m_zone, kClosed, {false, false, false, true}, m_defs);
    ASSERT_TRUE(m_sources.zone);
    EXPECT_EQ(m_sources.zone->entries.size(), 2000u + 2000u / 7);
    const std::map<std::string, int> opened = counter.take();
    ASSERT_FALSE(counter.overflowed());
    EXPECT_EQ(opened, (std::map<std::string, int>{{"LoadSlot.def", 1}}));
}

TEST_F(ReportReadsTest, ExportingTheFourDocumentsReadsEachFileOncePerDocument) {
    test::TempDir out;
    OpenCounter counter(m_defs.dir());
    ASSERT_TRUE(counter.watching());
    // The export reuses m_sources from SetUp, so the opens counted here come from rendering the
    // four documents, not from collecting sources.
    const std::vector<ExportStep> steps =
        RunExport(out.path() + "/", "full", {true, true, true, true}, m_sources, m_defs,
                  [](const std::string&) { return true; });
    ASSERT_EQ(steps.size(), 4u);
    for (const ExportStep& step : steps) {
        EXPECT_EQ(step.result.outcome, ReportResult::Outcome::Written) << step.result.error;
    }
    const std::map<std::string, int> opened = counter.take();
    ASSERT_FALSE(counter.overflowed());
    ASSERT_FALSE(opened.empty());
    for (const auto& [name, count] : opened) {
        EXPECT_LE(count, 3) << name; // the room, mob and object documents at most
    }
}

} // namespace
} // namespace quarven
