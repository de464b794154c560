#pragma once

#include <string>

namespace quarven {

// A directory only this process uses, for copies a command works on where nobody else looks. It
// is named PREFIX-PID-XXXXXX under the temporary directory (or a given base), readable by its
// owner only, and goes away with everything in it when the object does. A run killed before
// that can happen leaves it behind: RemoveOnSignals cleans up on the usual interruptions, and
// ClearStale lets a later run remove what a killed one left.
class PrivateDir {
public:
    // Creates the directory; ok() is false and error() says why when it cannot be made.
    explicit PrivateDir(const std::string& prefix, const std::string& base = {});
    ~PrivateDir();
    PrivateDir(const PrivateDir&) = delete;
    PrivateDir& operator=(const PrivateDir&) = delete;

    bool ok() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    const std::string& error() const { return m_error; }

    // From now on SIGINT, SIGTERM and SIGHUP remove the private directories that exist (their
    // files; they hold no folders) before the process ends as the signal would end it.
    static void RemoveOnSignals();

    // Removes the PREFIX-PID-* directories of this user under base (the temporary directory when
    // empty) whose process no longer runs. Returns how many went.
    static int ClearStale(const std::string& prefix, const std::string& base = {});

private:
    std::string m_path;
    std::string m_error;
    int m_slot = -1;
};

} // namespace quarven
