/*
 * Implements TempDir and the fixture helpers. The constructor makes a unique directory with
 * mkdtemp and throws if it cannot; the destructor removes it and everything in it. file and write
 * build paths under it, and writeLines joins lines before writing. readTestData and corpusDir read
 * from directories fixed at build time, returning empty text when absent.
 */
#include "support/TempDir.h"

#include "store/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace quarven::test {

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, which is why it gets the string's writable
    // buffer; m_path is set only after it succeeds.
    std::string pattern = (fs::temp_directory_path() / "quarven-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string TempDir::file(const std::string& name) const {
    return (fs::path(m_path) / name).string();
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    const fs::path target = fs::path(m_path) / name;
    // Creating parent folders lets names such as "zone/30.wld" be written directly.
    fs::create_directories(target.parent_path());
    // Binary mode writes the bytes unchanged (CR, LF and NUL as given); trunc replaces any earlier
    // content.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << bytes;
    return target.string();
}

std::string TempDir::writeLines(const std::string& name, const std::vector<std::string>& lines) const {
    return write(name, joinLines(lines));
}

std::string TempDir::read(const std::string& name) const {
    return readFileBytes(file(name)).value_or(std::string());
}

void TempDir::installDefaultDefs() const {
    const fs::path target = fs::path(m_path) / "def";
    fs::create_directories(target);
    fs::copy(QUARVEN_DEFAULT_DEF_DIR, target,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string readTestData(const std::string& relativePath) {
    return readFileBytes((fs::path(QUARVEN_TEST_DATA_DIR) / relativePath).string()).value_or(std::string());
}

std::string corpusDir() {
    std::error_code ec;
    return fs::is_directory(QUARVEN_CORPUS_DIR, ec) ? std::string(QUARVEN_CORPUS_DIR) : std::string();
}

} // namespace quarven::test
