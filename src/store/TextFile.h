#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarven {

// Area, settings and definition files are handled as bytes: a line is whatever stands between
// two line ends, and the bytes of a line are never converted.

// Splits bytes into lines. CR LF, a lone CR and a lone LF each end a line; a last line without
// an end still counts, an empty input has no lines.
std::vector<std::string> splitLines(std::string_view bytes);

// Joins lines into bytes, each line (the last included) ended by CR LF.
std::string joinLines(const std::vector<std::string>& lines);
// The bytes that are a CR or an LF: joinLines gives two per line exactly when no line holds a
// line break of its own, so the bytes split back into the same lines.
std::size_t countLineBreakBytes(std::string_view bytes);

// Reads a whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::string& path);

// Reads a file and splits it into lines; nullopt when it cannot be read.
std::optional<std::vector<std::string>> readLines(const std::string& path);

// Reads a text file into lines; nullopt when it cannot be read or looks binary.
std::optional<std::vector<std::string>> readTextLines(const std::string& path);

// True when the bytes look like a binary file rather than text (they hold a NUL byte).
bool looksBinary(std::string_view bytes);

struct WriteResult {
    bool ok = true;
    std::string error; // why it failed, in words fit for a message box
};

// Replaces the file at path with bytes atomically: the bytes go to a scratch file beside it
// (scratchPath, or path + ".quarven-new" when empty), which is then renamed over path. The
// scratch file is always created new: a link or a foreign file at its name is left alone and a
// unique name beside it is used (a regular file of ours left by an interrupted write is removed).
// With flush the data reaches the disk before the rename. A symbolic link at path is followed:
// the file it names is replaced, the link stays. The replaced file keeps its permissions. A crash
// leaves the old or the new file whole; on failure the old file is untouched and the scratch file
// removed.
WriteResult writeFileAtomic(const std::string& path, std::string_view bytes, bool flush = false,
                            const std::string& scratchPath = {});

// writeFileAtomic of joinLines(lines).
WriteResult writeLinesAtomic(const std::string& path, const std::vector<std::string>& lines,
                             bool flush = false, const std::string& scratchPath = {});

// writeFileAtomic for the program's own files (working copies, Temp.dat, clone.tmp), which are
// never reached through a link: a symbolic link at path is replaced by the file, not followed.
WriteResult writeOwnFileAtomic(const std::string& path, std::string_view bytes, bool flush = false,
                               const std::string& scratchPath = {});

// writeOwnFileAtomic of joinLines(lines).
WriteResult writeOwnLinesAtomic(const std::string& path, const std::vector<std::string>& lines,
                                bool flush = false, const std::string& scratchPath = {});

// Copies a file byte for byte to target through writeFileAtomic.
WriteResult copyFileAtomic(const std::string& source, const std::string& target, bool flush = false);

bool fileExists(const std::string& path);

// Deletes a file; a missing file is no error. Returns false only when the file stays.
bool removeFile(const std::string& path);

// Joins a directory and a file name with the native separator.
std::string joinPath(const std::string& dir, const std::string& name);

} // namespace quarven
