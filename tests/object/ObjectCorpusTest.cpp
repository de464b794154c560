/*
 * Runs the object editor over every ".obj" file under test::corpusDir() and skips both tests when
 * no corpus directory is set. CorpusZone copies each file into a temp folder with the default
 * defs, so the editor's working copy is made there. One test checks that each file opens, lists
 * the same numbers a plain header scan finds and loads every listed object. The other commits
 * every object twice and expects the result to equal CommitEveryObject on the opened lines, with
 * the second round changing nothing.
 */
#include "object/ObjectEditor.h"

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

// An empty corpus path gives an empty list, which the tests turn into a skip; subfolders are
// searched too.
std::vector<std::string> corpusObjectFiles() {
    std::vector<std::string> files;
    const std::string dir = test::corpusDir();
    if (dir.empty()) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".obj") {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

// The record headers of a file, as a reader that knows nothing but "#<digits>" lines counts them:
// the end-of-file header (the one followed by "$~") aside.
std::vector<std::string> headerNumbers(const Lines& lines) {
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Takes the text after "#" up to the last non-blank: for "#701 " the last non-blank is at
        // index 3, so substr(1, 3) gives "701".
        const std::string digits = line.size() > 1 ? line.substr(1, line.find_last_not_of(' ')) : "";
        // On an empty line, line[0] reads the terminating null character, which is not '#', so the
        // line is skipped.
        if (line[0] != '#' || digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // A header followed by "$~" or "$" is the file's end, not a record.
        if (i + 1 < lines.size() && (lines[i + 1] == "$~" || lines[i + 1] == "$")) {
            continue;
        }
        numbers.push_back(line.substr(1));
    }
    return numbers;
}

struct CorpusZone {
    TempDir dir;
    OpenZone zone;
    AppSettings settings;
    std::unique_ptr<DefTable> defs;
    std::unique_ptr<ObjectEditor> editor;

    // A copy, so that no working copy is ever made beside the corpus.
    explicit CorpusZone(const std::string& path) {
        dir.installDefaultDefs();
        const std::string copy =
            dir.write(fs::path(path).filename().string(), readFileBytes(path).value_or(""));
        zone.areaPaths = {"", "", copy, ""};
        zone.zoneNumber = std::stoll(fs::path(path).stem().string());
        defs = std::make_unique<DefTable>(dir.file("def"));
        editor = std::make_unique<ObjectEditor>(zone, settings, *defs, dir.path());
    }
};

// Every real object file opens, lists every object it holds, and loads each of them in its panel.
TEST(ObjectCorpus, EveryObjectFileOpensListsAndLoadsEveryObject) {
    const std::vector<std::string> files = corpusObjectFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        CorpusZone z(path);
        ASSERT_TRUE(z.editor->Open().opened());
        std::vector<std::string> listed;
        for (const ListEntry& entry : z.editor->list()) {
            listed.push_back(entry.number);
            // Every listed entry must load into a form.
            EXPECT_TRUE(z.editor->LoadObject(entry.text)) << entry.text;
        }
        EXPECT_EQ(listed, headerNumbers(readLines(path).value_or(Lines{})));
    }
}

// Committing every object keeps every object, and a second round changes nothing.
TEST(ObjectCorpus, CommittingEveryObjectKeepsTheListAndSettles) {
    const std::vector<std::string> files = corpusObjectFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        CorpusZone z(path);
        ASSERT_TRUE(z.editor->Open().opened());
        const std::vector<ListEntry> before = z.editor->list();
        auto commitAll = [&] {
            for (const ListEntry& entry : before) {
                const auto form = z.editor->LoadObject(entry.text);
                ASSERT_TRUE(form) << entry.text;
                ASSERT_TRUE(z.editor->Commit(*form).write.ok) << entry.text;
            }
        };
        // The working copy as opened, before any commit, is the input the one-pass normalizer
        // gets.
        const Lines opened = z.editor->workingCopy().read().value_or(Lines{});
        commitAll();
        const Lines once = z.editor->workingCopy().read().value_or(Lines{});
        // Committing each object in the editor must give what CommitEveryObject gives in one pass.
        EXPECT_EQ(CommitEveryObject(opened, *z.defs), once);
        ASSERT_EQ(z.editor->list().size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Entry texts must be unchanged, so no commit renamed, merged or split a record.
            EXPECT_EQ(z.editor->list()[i].text, before[i].text);
        }
        commitAll();
        // A second round of commits leaves the bytes as the first left them.
        EXPECT_EQ(z.editor->workingCopy().read().value_or(Lines{}), once);
    }
}

} // namespace
} // namespace quarven
