#include "store/SettingsFile.h"

#include <utility>

namespace quarven {

namespace {

using Lines = std::vector<std::string>;

// The options line as a field: up to the first comma, without leading spaces.
std::string optionsField(const std::string& line) {
    // With no comma, find gives npos and the whole line is taken, so "  True|On|Off" becomes
    // "True|On|Off".
    std::string field = line.substr(0, line.find(','));
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : field.substr(first);
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Every entry after the options line, with the entry whose display line is displayLine left out
// (the display line and the four paths after it).
Lines entriesWithout(const Lines& lines, const std::string& displayLine) {
    Lines kept;
    // Index 0 (the options line) is skipped. A match skips itself and its four paths: the i += 4
    // here plus the loop's ++i steps five lines on. A matching line anywhere counts, not only at
    // stride positions.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == displayLine) {
            i += 4;
            continue;
        }
        kept.push_back(lines[i]);
    }
    return kept;
}

} // namespace

std::string OptionsLine(const AppSettings& settings) {
    return std::string(settings.restrictFlags ? "True" : "False") +
           (settings.confirmDelete ? "|On" : "|Off") + (settings.updateCheck ? "|On" : "|Off");
}

std::string RecentDisplayLine(long long zoneNumber, const std::string& zoneName) {
    return std::to_string(zoneNumber) + " - " + zoneName;
}

SettingsFile::SettingsFile(std::string programDir)
    : m_path(joinPath(programDir, "Quarven.ini")), m_scratchPath(joinPath(programDir, "Quarven.tmp")) {}

SettingsFile::ReadStatus SettingsFile::ReadOptions(AppSettings& settings) const {
    auto lines = readTextLines(m_path);
    if (!lines || lines->empty()) {
        return ReadStatus::Unreadable;
    }
    std::string& line = (*lines)[0];
    std::string field = optionsField(line);
    const std::size_t bar = field.find('|');
    if (bar == std::string::npos) {
        return ReadStatus::Unreadable;
    }
    // Older versions wrote fewer fields; a line that lacks one is completed and rewritten.
    bool upgraded = false;

    // rfind at position 0 tests for a prefix. A field with neither prefix leaves restrictFlags as
    // the caller had it.
    if (field.rfind("True", 0) == 0) {
        settings.restrictFlags = true;
    } else if (field.rfind("Fals", 0) == 0) {
        settings.restrictFlags = false;
    }

    // In "True|Off|On", bar is 4 and the three characters from 5 read "Off". A field such as
    // "True|" matches neither form, so it is upgraded with confirm on.
    if (field.compare(bar + 1, 3, "Off") == 0 && field.size() >= bar + 4) {
        settings.confirmDelete = false;
    } else if (field.compare(bar, 3, "|On") == 0 && field.size() >= bar + 3) {
        settings.confirmDelete = true;
    } else {
        upgraded = true;
        settings.confirmDelete = true;
    }

    // At least four characters must follow the bar for a third field to exist. "True|On" (size 7)
    // and "True|Off" (size 8) fall short of 9 and are upgraded with the check on. "True|On|Off" is
    // read from its suffix, and a suffix that is neither form leaves updateCheck untouched.
    if (field.size() < bar + 5) {
        upgraded = true;
        settings.updateCheck = true;
    } else if (endsWith(field, "Off")) {
        settings.updateCheck = false;
    } else if (endsWith(field, "|On")) {
        settings.updateCheck = true;
    }

    if (!upgraded) {
        return ReadStatus::Ok;
    }
    // The upgraded line is written in the form the program writes, so that the next start reads it
    // as it stands and changes nothing. A file that cannot be rewritten keeps its old line; the
    // options read stand all the same.
    line = OptionsLine(settings);
    // The write's result is ignored: Upgraded is returned even when the file keeps its old line.
    writeLinesAtomic(m_path, *lines, true, m_scratchPath);
    return ReadStatus::Upgraded;
}

WriteResult SettingsFile::CreateFirstRun(bool allowRestricted) const {
    // The first field is the inverse of allowRestricted, so allowing restricted entries writes
    // "False".
    return writeLinesAtomic(m_path, {allowRestricted ? "False|On|On" : "True|On|On"}, true, m_scratchPath);
}

WriteResult SettingsFile::WriteOptions(const AppSettings& settings) const {
    // An unreadable or binary file counts as empty, and the file written then holds only the
    // options line.
    Lines lines = readTextLines(m_path).value_or(Lines{});
    std::string first = OptionsLine(settings);
    if (lines.empty()) {
        lines.push_back(std::move(first));
    } else {
        lines[0] = std::move(first);
    }
    return writeLinesAtomic(m_path, lines, true, m_scratchPath);
}

std::vector<std::string> SettingsFile::ReadRecentList() const {
    std::vector<std::string> list;
    const auto lines = readTextLines(m_path);
    if (!lines) {
        return list;
    }
    // A last entry cut short still yields its display line; an empty display line is skipped.
    for (std::size_t i = 1; i < lines->size(); i += 5) {
        if (!(*lines)[i].empty()) {
            list.push_back((*lines)[i]);
        }
    }
    return list;
}

std::optional<AreaPaths> SettingsFile::FindRecentPaths(const std::string& displayLine) const {
    const auto lines = readTextLines(m_path);
    if (!lines) {
        return std::nullopt;
    }
    // Every line is tried, not only stride positions; a match needs four lines after it.
    for (std::size_t i = 1; i + 4 < lines->size(); ++i) {
        if ((*lines)[i] == displayLine) {
            return AreaPaths{(*lines)[i + 1], (*lines)[i + 2], (*lines)[i + 3], (*lines)[i + 4]};
        }
    }
    return std::nullopt;
}

WriteResult SettingsFile::PutRecentFirst(const std::string& displayLine, const AreaPaths& paths) const {
    const auto lines = readTextLines(m_path);
    // An unreadable or empty file is refused, so no file is written without its options line.
    if (!lines || lines->empty()) {
        return {false, "Cannot read " + m_path};
    }
    // The new entry goes right after the options line, with older entries following in their order
    // and any entry with the same display line left out.
    Lines out{(*lines)[0], displayLine};
    out.insert(out.end(), paths.begin(), paths.end());
    const Lines rest = entriesWithout(*lines, displayLine);
    out.insert(out.end(), rest.begin(), rest.end());
    return writeLinesAtomic(m_path, out, true, m_scratchPath);
}

WriteResult SettingsFile::RemoveRecent(const std::string& displayLine) const {
    const auto lines = readTextLines(m_path);
    if (!lines || lines->empty()) {
        return {false, "Cannot read " + m_path};
    }
    Lines out{(*lines)[0]};
    const Lines rest = entriesWithout(*lines, displayLine);
    out.insert(out.end(), rest.begin(), rest.end());
    return writeLinesAtomic(m_path, out, true, m_scratchPath);
}

std::optional<std::string> SettingsFile::firstLine() const {
    const auto lines = readTextLines(m_path);
    if (!lines || lines->empty()) {
        return std::nullopt;
    }
    return (*lines)[0];
}

} // namespace quarven
