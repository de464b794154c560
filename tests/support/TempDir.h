#pragma once

#include <string>
#include <vector>

namespace quarven::test {

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes away. Every test keeps its program directory, zone files and settings in one.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // path()/name
    std::string file(const std::string& name) const;
    // Writes bytes to path()/name (creating folders) and returns the full path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Writes lines, each ended by CR LF.
    std::string writeLines(const std::string& name, const std::vector<std::string>& lines) const;
    // The bytes of path()/name, or empty text when missing.
    std::string read(const std::string& name) const;

    // Makes this directory a program directory: copies the project's default def/ files into def/.
    void installDefaultDefs() const;

private:
    std::string m_path;
};

// The bytes of a file under tests/ (fixtures), or empty text when missing.
std::string readTestData(const std::string& relativePath);

// ../shared/corpus, or empty text when it is not there (tests that need it then skip).
std::string corpusDir();

} // namespace quarven::test
