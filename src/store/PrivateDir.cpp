/*
 * Creates per-process scratch directories with mkdtemp and removes them when the object goes. Each
 * directory's path is also copied into one of four fixed global slots. A signal handler installed
 * by RemoveOnSignals reads those slots to delete the directories without allocating. The
 * destructor frees its slot and then removes the tree. ClearStale removes directories that earlier
 * runs left behind when their process id no longer names a running process.
 */
#include "store/PrivateDir.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quarven {

namespace fs = std::filesystem;

namespace {

// The directories a signal handler removes. Plain arrays: a handler may not allocate.
constexpr int kSlots = 4;
// At most four directories are registered at once; a fifth gets no slot, so a signal leaves it,
// though its destructor still removes it.
char g_dirs[kSlots][PATH_MAX];
std::atomic<bool> g_used[kSlots];

// A non-empty base is used as given; otherwise the system temporary directory, and an empty result
// with error set when there is none.
std::string baseDir(const std::string& base, std::string& error) {
    if (!base.empty()) {
        return base;
    }
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec);
    if (ec) {
        error = "No temporary directory is available: " + ec.message();
        return {};
    }
    return dir.string();
}

// getdents64's record: the C library's readdir may allocate, which a signal handler must not.
struct DirEntry64 {
    std::uint64_t ino;
    std::int64_t off;
    unsigned short reclen;
    unsigned char type;
    // The name runs on past the struct up to its terminating NUL; reclen gives the whole record's
    // length.
    char name[1];
};

// Removes the files of dir and then dir, with calls a signal handler may make.
void removeFlatDir(const char* dir) {
    // O_NOFOLLOW keeps a symbolic link at this path from being entered.
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    alignas(8) char buffer[4096];
    // Rescans from the start while a pass removed something, at most 64 passes, because entries
    // can be skipped when the directory changes while it is being listed.
    for (int pass = 0; pass < 64; ++pass) {
        ::lseek(fd, 0, SEEK_SET);
        bool removed = false;
        long got = 0;
        while ((got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0) {
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const DirEntry64*>(buffer + at);
                at += entry->reclen;
                const char* name = entry->name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
                    continue;
                }
                // Flags 0 remove only non-directories; a subfolder would stay, and the rmdir below
                // would then fail.
                removed = ::unlinkat(fd, name, 0) == 0 || removed;
            }
        }
        if (!removed) {
            break;
        }
    }
    ::close(fd);
    ::rmdir(dir);
}

void onSignal(int signal) {
    // errno is saved and restored because the interrupted code may be reading it.
    const int saved = errno;
    for (int slot = 0; slot < kSlots; ++slot) {
        // A slot reads as used only after the constructor has finished copying its path.
        if (g_used[slot].load()) {
            removeFlatDir(g_dirs[slot]);
        }
    }
    errno = saved;
    // The handler was reset to the default: the signal ends the process once this returns.
    ::raise(signal);
}

} // namespace

PrivateDir::PrivateDir(const std::string& prefix, const std::string& base) {
    const std::string parent = baseDir(base, m_error);
    if (parent.empty()) {
        return;
    }
    // With prefix "cmd" and pid 1234 under /tmp this is "/tmp/cmd-1234-XXXXXX"; mkdtemp replaces
    // the six X's.
    std::string name = (fs::path(parent) / (prefix + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    // mkdtemp creates the directory with mode 0700, so only its owner can read it.
    if (::mkdtemp(pattern.data()) == nullptr) {
        m_error = "Cannot create a temporary directory in " + parent + ": " + std::strerror(errno) + ".";
        return;
    }
    m_path = pattern.data();
    // A path too long for a slot is not registered; only the destructor removes it.
    if (m_path.size() < PATH_MAX) {
        for (int slot = 0; slot < kSlots; ++slot) {
            if (!g_used[slot].load()) {
                // The terminating NUL is copied too, before the slot is marked used, so the
                // handler never sees a half-written path.
                std::memcpy(g_dirs[slot], m_path.c_str(), m_path.size() + 1);
                g_used[slot].store(true);
                m_slot = slot;
                break;
            }
        }
    }
}

PrivateDir::~PrivateDir() {
    if (m_slot >= 0) {
        // The slot is released before removal, so a signal arriving during remove_all no longer
        // touches this directory.
        g_used[m_slot].store(false);
    }
    if (!m_path.empty()) {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
}

void PrivateDir::RemoveOnSignals() {
    // SA_RESETHAND restores the default action once the handler is entered, so onSignal's raise
    // ends the process as the signal would.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    // Other ends of the process, SIGKILL among them, leave the directories for ClearStale.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

int PrivateDir::ClearStale(const std::string& prefix, const std::string& base) {
    std::string error;
    const std::string parent = baseDir(base, error);
    if (parent.empty()) {
        return 0;
    }
    const std::string start = prefix + "-";
    int cleared = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(parent, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, start.size(), start) != 0) {
            continue;
        }
        // PREFIX-PID-XXXXXX, or PREFIX-PID as earlier runs named it.
        const std::size_t dash = name.find('-', start.size());
        const std::string pid =
            name.substr(start.size(), dash == std::string::npos ? std::string::npos : dash - start.size());
        // At most nine digits, so stol and pid_t can hold any value that passes.
        if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        struct stat info {};
        // lstat does not follow links, so only real directories owned by this effective user
        // qualify.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
            continue;
        }
        if (::kill(static_cast<pid_t>(std::stol(pid)), 0) == 0 || errno != ESRCH) {
            continue; // its run is still going, or it is not ours to judge
        }
        std::error_code removeEc;
        // A directory counts only when something was removed and no error was reported.
        if (fs::remove_all(it->path(), removeEc) > 0 && !removeEc) {
            ++cleared;
        }
    }
    return cleared;
}

} // namespace quarven
