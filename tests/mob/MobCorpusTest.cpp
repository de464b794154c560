#include "mob/MobEditor.h"

#include "mob/MobFormat.h"
#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quarven {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<std::string> corpusMobFiles() {
    std::vector<std::string> files;
    const std::string dir = test::corpusDir();
    if (dir.empty()) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".mob") {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

// The zone number of a mob file: its first header without the last two digits.
long long zoneOf(const Lines& lines) {
    for (const std::string& line : lines) {
        if (line.size() > 1 && line[0] == '#') {
            const std::string digits = line.substr(1);
            return digits.size() > 2 ? std::stoll(digits.substr(0, digits.size() - 2)) : 0;
        }
    }
    return 0;
}

// Every real mob file opens and lists every mob; each mob is read, shown and committed as it
// stands. Afterwards the file differs from its working copy only where the mob editor must change
// it: the keyword E of E-Spec mobs and the blanks after the mode letter. A position or sex code
// the default def files lack ends in the fatal message that names the file, never in a crash.
TEST(MobCorpus, EveryMobFileOpensAndCommitsWithoutLosingALine) {
    const std::vector<std::string> files = corpusMobFiles();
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
        zone.areaPaths = {"", copy, "", ""};
        zone.zoneNumber = zoneOf(splitLines(bytes));
        const AppSettings settings;
        const DefTable defs(dir.file("def"));
        MobEditor editor(zone, settings, defs, dir.path());
        ASSERT_TRUE(editor.Open().opened());
        const Lines opened = editor.workingCopy().read().value_or(Lines{});

        // The mobs by the file's own count of headers before its end.
        std::size_t headers = 0;
        for (std::size_t i = 0; i < opened.size() && opened[i] != "$~" && opened[i] != "$"; ++i) {
            headers += IsMobHeaderLine(opened[i]) && !IsEndOfFileHeader(opened, i) ? 1 : 0;
        }
        EXPECT_EQ(editor.list().size(), headers);

        Lines expected = opened;
        bool anyFatal = false;
        const std::vector<ListEntry> entries = editor.list();
        for (const ListEntry& entry : entries) {
            std::optional<MobForm> form;
            try {
                form = editor.LoadMob(entry.text);
            } catch (const FatalError& e) {
                const std::string what = e.what();
                EXPECT_TRUE(what.find("MobPos.def") != std::string::npos ||
                            what.find("MobSex.def") != std::string::npos)
                    << what;
                anyFatal = true;
                continue;
            }
            ASSERT_TRUE(form) << entry.number;
            const MobEditor::CommitResult committed = editor.Commit(*form);
            ASSERT_TRUE(committed.write.ok) << entry.number << ": " << committed.write.error;
            const auto header = FindHeader(expected, entry.number);
            ASSERT_TRUE(header);
            if (form->espec) {
                expected[*header + 1] = form->keywords + "~";
            }
            // The flags line follows the second text, each closed by a line holding "~".
            std::size_t flags = *header + 3;
            for (int texts = 0; texts < 2 && flags < expected.size(); ++flags) {
                texts += expected[flags].find('~') != std::string::npos ? 1 : 0;
            }
            ASSERT_LT(flags, expected.size());
            expected[flags].erase(expected[flags].find_last_not_of(' ') + 1);
        }
        const Lines after = editor.workingCopy().read().value_or(Lines{});
        // The one pass of the command line leaves the file as the editor does, or ends where it ends.
        if (anyFatal) {
            EXPECT_THROW(CommitEveryMob(opened, defs), FatalError);
        } else {
            EXPECT_EQ(CommitEveryMob(opened, defs), after);
        }
        ASSERT_EQ(after.size(), expected.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i], expected[i]) << "line " << i + 1;
        }
    }
}

// Read, write, read again: the second write gives the same lines as the first for every mob.
TEST(MobCorpus, EveryMobWritesTheSameLinesTwice) {
    const std::vector<std::string> files = corpusMobFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const Lines lines = readLines(path).value_or(Lines{});
        for (const ListEntry& entry : GenerateList(lines, MobRecordRules())) {
            const auto mob = ReadMob(lines, entry.number);
            ASSERT_TRUE(mob) << entry.number;
            const Lines first = WriteMob(*mob);
            const auto again = ReadMob(first, entry.number);
            ASSERT_TRUE(again) << entry.number;
            EXPECT_EQ(WriteMob(*again), first) << entry.number;
        }
    }
}

} // namespace
} // namespace quarven
