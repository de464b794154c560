#include "store/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarven {

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    const char* const data = bytes.data();
    const std::size_t n = bytes.size();
    // Every pass splits the whole file: the line ends are found with memchr rather than byte by
    // byte. Most files end their lines with LF or CR LF: room for that many lines saves regrowing.
    std::size_t newlines = 0;
    for (const char* p = data; p != nullptr && p < data + n;) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(data + n - p)));
        if (p != nullptr) {
            ++newlines;
            ++p;
        }
    }
    lines.reserve(newlines + 1);
    auto next = [&](char c, std::size_t from) {
        const void* at = from < n ? std::memchr(data + from, c, n - from) : nullptr;
        return at == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(at) - data);
    };
    std::size_t start = 0;
    std::size_t lf = next('\n', 0);
    std::size_t cr = next('\r', 0);
    while (start < n) {
        const std::size_t end = std::min(lf, cr);
        if (end == n) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + (bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n' ? 2 : 1);
        if (lf < start) {
            lf = next('\n', start);
        }
        if (cr < start) {
            cr = next('\r', start);
        }
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    // Sized once and filled with plain copies: a commit joins the whole working copy.
    std::string out(size, '\0');
    char* at = out.data();
    for (const auto& line : lines) {
        std::memcpy(at, line.data(), line.size());
        at += line.size();
        *at++ = '\r';
        *at++ = '\n';
    }
    return out;
}

std::size_t countLineBreakBytes(std::string_view bytes) {
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: each lane adds up to 255 matches before the lanes are summed.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    constexpr std::size_t kBlock = 16;
    constexpr std::size_t kMaxBlocks = 255;
    while (bytes.size() - i >= kBlock) {
        const std::size_t blocks = std::min(kMaxBlocks, (bytes.size() - i) / kBlock);
        __m128i lanes = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b, i += kBlock) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
            lanes = _mm_sub_epi8(lanes, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < bytes.size(); ++i) {
        count += (bytes[i] == '\r' || bytes[i] == '\n') ? 1 : 0;
    }
    return count;
}

std::optional<std::string> readFileBytes(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // One read for a regular file of known size; files that grow or report no size (pipes) are
    // read on until their end.
    std::string bytes;
    std::size_t have = 0;
    bytes.resize(S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1
                                                           : 65536);
    while (true) {
        if (have == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(have);
    return bytes;
}

std::optional<std::vector<std::string>> readLines(const std::string& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return splitLines(*bytes);
}

std::optional<std::vector<std::string>> readTextLines(const std::string& path) {
    const auto bytes = readFileBytes(path);
    if (!bytes || looksBinary(*bytes)) {
        return std::nullopt;
    }
    return splitLines(*bytes);
}

bool looksBinary(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

namespace {

std::string describeErrno(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Creates the scratch file new, never through a file or link already at its name: a link planted
// there must not send the bytes elsewhere. A regular file of ours left by an interrupted write is
// removed first; anything else at the name is left alone and a name beside it is taken. Returns
// the descriptor (scratch set to the name used), or -1 with errno set.
int createScratch(std::string& scratch) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(scratch.c_str(), flags, 0644);
    if (fd >= 0 || errno != EEXIST) {
        return fd;
    }
    struct stat stale {};
    if (::lstat(scratch.c_str(), &stale) == 0 && S_ISREG(stale.st_mode) && stale.st_nlink == 1 &&
        stale.st_uid == ::geteuid() && ::unlink(scratch.c_str()) == 0) {
        fd = ::open(scratch.c_str(), flags, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
        const std::string candidate = scratch + suffix;
        fd = ::open(candidate.c_str(), flags, 0644);
        if (fd >= 0) {
            scratch = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

WriteResult writeAtomic(const std::string& linkOrPath, std::string_view bytes, bool flush,
                        const std::string& scratchPath, bool followLink) {
    // Renaming over a symbolic link would replace the link, not the file it names: write the file
    // it names, with the scratch file beside that one so the rename stays on one file system.
    std::string path = linkOrPath;
    std::string scratch = scratchPath.empty() ? path + ".quarven-new" : scratchPath;
    std::error_code linkEc;
    if (followLink && std::filesystem::is_symlink(linkOrPath, linkEc)) {
        const auto target = std::filesystem::weakly_canonical(linkOrPath, linkEc);
        if (!linkEc) {
            path = target.string();
            scratch = path + ".quarven-new";
        }
    }
    const int fd = createScratch(scratch);
    if (fd < 0) {
        return {false, describeErrno("Cannot write", scratch, errno)};
    }
    if (!writeAll(fd, bytes) || (flush && ::fsync(fd) != 0)) {
        const int err = errno;
        ::close(fd);
        ::unlink(scratch.c_str());
        return {false, describeErrno("Cannot write", scratch, err)};
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(scratch.c_str());
        return {false, describeErrno("Cannot write", scratch, err)};
    }
    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::chmod(scratch.c_str(), old.st_mode & 07777);
    }
    if (::rename(scratch.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(scratch.c_str());
        return {false, describeErrno("Cannot replace", path, err)};
    }
    if (flush) {
        const std::string dir = std::filesystem::path(path).parent_path().string();
        const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return {};
}

} // namespace

WriteResult writeFileAtomic(const std::string& path, std::string_view bytes, bool flush,
                            const std::string& scratchPath) {
    return writeAtomic(path, bytes, flush, scratchPath, true);
}

WriteResult writeLinesAtomic(const std::string& path, const std::vector<std::string>& lines, bool flush,
                             const std::string& scratchPath) {
    return writeFileAtomic(path, joinLines(lines), flush, scratchPath);
}

WriteResult writeOwnFileAtomic(const std::string& path, std::string_view bytes, bool flush,
                               const std::string& scratchPath) {
    return writeAtomic(path, bytes, flush, scratchPath, false);
}

WriteResult writeOwnLinesAtomic(const std::string& path, const std::vector<std::string>& lines, bool flush,
                                const std::string& scratchPath) {
    return writeOwnFileAtomic(path, joinLines(lines), flush, scratchPath);
}

WriteResult copyFileAtomic(const std::string& source, const std::string& target, bool flush) {
    auto bytes = readFileBytes(source);
    if (!bytes) {
        return {false, "Cannot read " + source};
    }
    return writeFileAtomic(target, *bytes, flush);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool removeFile(const std::string& path) {
    if (path.empty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(path, ec);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    return (std::filesystem::path(dir) / name).string();
}

} // namespace quarven
