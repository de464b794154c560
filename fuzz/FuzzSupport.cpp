/*
 * Shared helpers for the fuzz targets: a per-process temporary directory seeded with the default
 * definition files, a definition table read from it, file writing into it, cached example files, a
 * deterministic choice stream drawn from the input, and list checks that abort on failure. Each
 * helper that needs the directory calls programDir() itself, so a target can call them in any
 * order.
 */
#include "FuzzSupport.h"

#include "store/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

namespace quarven::fuzz {

namespace fs = std::filesystem;

namespace {

std::string makeProgramDir() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "quarven-fuzz-XXXXXX").string();
    // mkdtemp fills the XXXXXX in place, so pattern becomes the made path; a failure to find the
    // temp directory or to make it aborts.
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        fail("cannot make a program directory");
    }
    fs::copy(QUARVEN_SOURCE_DEF_DIR, fs::path(pattern) / "def", fs::copy_options::recursive, ec);
    if (ec) {
        fail("cannot copy the definition files: " + ec.message());
    }
    // The directory goes when the fuzzer ends normally; libFuzzer leaves by exit(). A crash leaves
    // it for the post-mortem.
    static const std::string removed = pattern;
    // A captureless lambda is needed for atexit, so the path is reached through the function-local
    // static rather than a capture.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removed, ignored);
    });
    return pattern;
}

} // namespace

const std::string& programDir() {
    // Made on the first call only; every later call returns the same directory.
    static const std::string dir = makeProgramDir();
    return dir;
}

const DefTable& defs() {
    static const DefTable table = DefTable::ReadOnce(joinPath(programDir(), "def"));
    return table;
}

std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = joinPath(programDir(), name);
    // Any failed write aborts the run instead of fuzzing against a stale file.
    if (!writeFileAtomic(path, bytes).ok) {
        fail("cannot write " + path);
    }
    return path;
}

const std::string& exampleFile(const std::string& name) {
    // Kept for the process's life; references stay valid because map nodes never move on insert.
    static std::map<std::string, std::string> files;
    auto found = files.find(name);
    if (found == files.end()) {
        const auto bytes = readFileBytes(joinPath(QUARVEN_EXAMPLES_DIR, name));
        if (!bytes) {
            fail("cannot read the example file " + name);
        }
        found = files.emplace(name, *bytes).first;
    }
    return found->second;
}

// Seeded from the hash of the whole input, so one input gives the same choices on every run of one
// build.
Choices::Choices(const std::string& bytes) : m_state(std::hash<std::string>{}(bytes)) {}

std::size_t Choices::next(std::size_t count) {
    // splitmix64: every choice differs though they come from one hash.
    m_state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // count must be above zero or this divides by zero; with count 2 the result is 0 or 1.
    return static_cast<std::size_t>(z % count);
}

std::vector<std::string> numbersOf(const std::vector<ListEntry>& entries) {
    std::vector<std::string> numbers;
    numbers.reserve(entries.size());
    for (const ListEntry& entry : entries) {
        numbers.push_back(entry.number);
    }
    return numbers;
}

void expectListed(const std::vector<ListEntry>& list, const WorkingCopy& copy,
                  std::vector<std::string> expected, const std::string& after) {
    std::vector<std::string> listed = numbersOf(list);
    // An unreadable working copy counts as empty, so any non-empty list then fails the check
    // below.
    const Lines lines = copy.read().value_or(Lines{});
    const std::vector<ListEntry> fresh = GenerateList(lines, copy.rules());
    const auto sameEntry = [](const ListEntry& a, const ListEntry& b) {
        return a.number == b.number && a.text == b.text;
    };
    check(std::equal(fresh.begin(), fresh.end(), list.begin(), list.end(), sameEntry),
          "the list is not the list of the working copy after " + after);
    // Sorting compares numbers as a set: expected {3002, 3001} matches listed {3001, 3002}.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    check(listed == expected, "the list lost or gained records after " + after + ": " +
                                  std::to_string(expected.size()) + " became " +
                                  std::to_string(listed.size()));
}

void fail(const std::string& what) {
    std::fprintf(stderr, "quarven fuzz: %s\n", what.c_str());
    // abort skips the atexit handler, so the directory is left behind after a found fault.
    std::abort();
}

} // namespace quarven::fuzz
