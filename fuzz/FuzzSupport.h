#pragma once

#include "defs/DefTable.h"
#include "store/WorkingCopy.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quarven::fuzz {

// A program directory of the fuzzer's own, made once per process: the default definition files
// in def/, and room for the area files and working copies of each run. Removed when the process
// ends normally.
const std::string& programDir();

// The definition files of programDir(), read once: the fuzz targets look values up as the CLI
// does, so a run costs what its own file costs.
const DefTable& defs();

// Writes bytes to programDir()/name (made anew, replacing what a previous run left) and returns
// the path.
std::string writeFile(const std::string& name, const std::string& bytes);

// The bytes of a file of the example zone (examples/zone30/name), read once.
const std::string& exampleFile(const std::string& name);

// The builder's choices for one run (which record, which field, what to type), drawn from the
// whole input so that every byte of a seed file stays part of the file fuzzed.
class Choices {
public:
    explicit Choices(const std::string& bytes);
    // The next choice, below count (count > 0).
    std::size_t next(std::size_t count);

private:
    std::uint64_t m_state;
};

// The numbers of a record list, in list order.
std::vector<std::string> numbersOf(const std::vector<ListEntry>& entries);

// Checks the invariant of every record pass: the editor's list holds the expected numbers (in any
// order; a renumbering or an added record moves in suffix order), and it is the list of the
// working copy as it stands. after names the pass in the failure.
void expectListed(const std::vector<ListEntry>& list, const WorkingCopy& copy,
                  std::vector<std::string> expected, const std::string& after);

// Ends the process with a message naming what was broken: a found fault, for libFuzzer to keep.
[[noreturn]] void fail(const std::string& what);

// fail(what) unless condition holds.
inline void check(bool condition, const std::string& what) {
    if (!condition) {
        fail(what);
    }
}

} // namespace quarven::fuzz
