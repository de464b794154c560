/*
 * Opens a zone's working copy, lists its commands and keeps the list, header and selection that
 * the window shows. Open resets all state, opens the working copy and lists it with the reference
 * lists and load slots. A recovered copy that cannot be listed is opened again from the zone file,
 * and a zone file that cannot be listed is refused. The list operations only change the in-memory
 * list. Commit rewrites the whole working copy through the entry-line cache and refuses to run
 * until Open has succeeded. ChangeZoneNumber renumbers the area files, the list and the reference
 * lists, then commits.
 */
#include "zone/ZoneEditor.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "zone/EditorRules.h"
#include "zone/RenumberZone.h"
#include "zone/ZoneCommand.h"

#include <climits>
#include <utility>

namespace quarven {

namespace {

constexpr const char* kMissingSuffix = " is missing or has moved.";
// Eight digits at most means 99999999 at most, so the std::stoll in zoneNumberOf cannot overflow.
constexpr std::size_t kZoneNumberLimit = 8;

RecordRules zoneRules() {
    return EditorRecordRules(AreaKind::Zone);
}

std::vector<std::string> listOf(const OpenZone& zone, AreaKind kind) {
    const std::string& working = zone.workingPath(kind);
    // The working copy is read only when a path is set and the file exists; otherwise the area
    // file is read.
    const std::string& path = !working.empty() && fileExists(working) ? working : zone.areaPath(kind);
    const std::optional<Lines> lines = readTextLines(path);
    std::vector<std::string> entries;
    if (!lines) {
        return entries;
    }
    for (ListEntry& entry : GenerateList(*lines, EditorRecordRules(kind))) {
        entries.push_back(std::move(entry.text));
    }
    return entries;
}

// The zone-number field as a number: digits only, at most the field's eight characters.
std::optional<long long> zoneNumberOf(const std::string& text) {
    // For example, "000123" gives 123, while "12a", "" and the nine-character "123456789" give
    // nullopt.
    if (text.empty() || text.size() > kZoneNumberLimit ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(text);
}

} // namespace

ReferenceLists ReadReferenceLists(const OpenZone& zone) {
    ReferenceLists lists;
    lists.rooms = listOf(zone, AreaKind::World);
    lists.mobs = listOf(zone, AreaKind::Mob);
    lists.objects = listOf(zone, AreaKind::Object);
    return lists;
}

ZoneEditor::ZoneEditor(OpenZone& zone, const DefTable& defs)
    : m_zone(zone), m_defs(defs), m_workingCopy(zoneRules()) {}

ZoneEditor::OpenReport ZoneEditor::Open(const ReferenceLists& lists) {
    OpenReport report;
    // Reset first, so every early return below leaves the editor closed with an empty list and
    // Commit refuses to write.
    m_open = false;
    m_list = {};
    m_entryLines = {};
    m_header = {};
    m_references = lists;

    // The zone editor had this very zone file open before in this run (Reload Zone): the zone's
    // name is the one the builder may have changed since.
    const std::optional<std::string> expectedCopy =
        WorkingCopyPath(m_zone.areaPath(AreaKind::Zone), AreaKind::Zone);
    // True only when the zone already holds the working path derived from its zone file; this lets
    // a changed name line be accepted below.
    const bool reopening = expectedCopy && m_zone.workingPath(AreaKind::Zone) == *expectedCopy;

    report.open = m_workingCopy.Open(m_zone, kMissingSuffix);
    if (!report.open.opened()) {
        return report;
    }
    const References references(m_references);
    LoadSlots slots(m_defs);
    // Defined once so the retry below lists the fresh copy the same way; an unreadable copy gives
    // a listing with only a reason filled in.
    auto listWorkingCopy = [&]() {
        const std::optional<Lines> lines = m_workingCopy.read();
        if (!lines) {
            ZoneListing unread;
            unread.reason = "its working copy " + m_workingCopy.path() + " cannot be read";
            return unread;
        }
        return ListZone(*lines, m_zone.zoneNumber, m_zone.zoneName, references, slots);
    };

    ZoneListing listing;
    try {
        listing = listWorkingCopy();
        // Only a reused (recovered) copy is retried; a fresh copy that fails is refused below.
        if (listing.status != ZoneListing::Status::Listed && report.open.outcome == OpenOutcome::Reused) {
            // The recovered copy cannot be listed: start again from the zone file.
            const bool recovery = m_zone.recovery;
            // Recovery is switched off for the second Open only and then restored, so this Open
            // works from the zone file instead of the recovered copy.
            m_zone.recovery = false;
            report.open = m_workingCopy.Open(m_zone, kMissingSuffix);
            m_zone.recovery = recovery;
            if (!report.open.opened()) {
                return report;
            }
            listing = listWorkingCopy();
        }
    } catch (const FatalError& error) {
        // A FatalError from listing, such as one raised through the load slots, is reported and
        // leaves the editor closed.
        report.fatal = error.what();
        return report;
    }
    const std::string& zonePath = m_zone.areaPath(AreaKind::Zone);
    if (listing.status != ZoneListing::Status::Listed) {
        // Never a skeleton here: Save would write it over a zone file that holds the zone.
        m_zone.abort = true;
        report.open.outcome = OpenOutcome::Unusable;
        report.open.message = zonePath + " cannot be read as a zone file: " + listing.reason + ".";
        return report;
    }

    if (listing.numberMismatch) {
        report.numberMismatch = true;
        // The file's number wins, and it is also the number written in the header below.
        m_zone.zoneNumber = listing.fileNumber;
    }
    if (!listing.nameMatches) {
        // A different name line is accepted only for a reused copy or a reopened zone file;
        // otherwise Open returns before m_open is set.
        if (report.open.outcome != OpenOutcome::Reused && !reopening) {
            report.nameInvalid = true;
            return report;
        }
        m_zone.zoneName = listing.header.name;
    }
    m_header = listing.header;
    m_header.number = std::to_string(m_zone.zoneNumber);
    m_list.entries = std::move(listing.entries);
    m_list.selected = m_list.entries.empty() ? -1 : 0;
    // Seeds the cache with the lines just listed, so the first Commit converts only the entries
    // that changed; keep drops both vectors when their sizes differ.
    m_entryLines.keep(m_list.entries, std::move(listing.entryLines));
    report.namingRuleBroken = !FollowsNamingRule(zonePath, m_zone.zoneNumber);
    report.findings = std::move(listing.findings);
    m_open = true;
    return report;
}

void ZoneEditor::select(int index) {
    // Any index outside the list, including -1, clears the selection.
    m_list.selected = index >= 0 && index < static_cast<int>(m_list.entries.size()) ? index : -1;
}

void ZoneEditor::IncertBlank() {
    quarven::IncertBlank(m_list);
}

void ZoneEditor::AddSpacer() {
    quarven::AddSpacer(m_list);
}

bool ZoneEditor::MoveUp() {
    return quarven::MoveUp(m_list);
}

bool ZoneEditor::MoveDown() {
    return quarven::MoveDown(m_list);
}

bool ZoneEditor::RemoveSelected() {
    return quarven::RemoveSelected(m_list);
}

bool ZoneEditor::setEntry(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(m_list.entries.size())) {
        return false;
    }
    m_list.entries[static_cast<std::size_t>(index)] = text;
    return true;
}

bool ZoneEditor::removeEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_list.entries.size())) {
        return false;
    }
    m_list.entries.erase(m_list.entries.begin() + index);
    // When the removed entry leaves the selection past the end, the selection moves to the new
    // last entry, or to -1 once the list is empty.
    if (m_list.selected >= static_cast<int>(m_list.entries.size())) {
        m_list.selected = static_cast<int>(m_list.entries.size()) - 1;
    }
    return true;
}

ZoneEditor::CommitResult ZoneEditor::Commit(const ZoneHeader& fields) {
    // The selection is fixed even when the commit is refused because nothing is open.
    SelectFirstWhenNone(m_list);
    CommitResult result;
    if (!m_open) {
        result.write = {false, "The zone editor has no working copy open."};
        return result;
    }
    ZoneHeader header = fields;
    header.number = std::to_string(m_zone.zoneNumber);
    LoadSlots slots(m_defs);
    ZoneFileLines file = WriteZoneFile(header, m_list.entries, m_entryLines.linesOf(m_list.entries, slots));
    result.leftOut = std::move(file.leftOut);
    result.write = m_workingCopy.write(file.lines);
    // The header and the zone's name change only after the working copy was written.
    if (result.write.ok) {
        m_header = header;
        m_zone.zoneName = header.name;
    }
    return result;
}

ZoneEditor::NumberChangeResult ZoneEditor::ChangeZoneNumber(const std::string& fieldText,
                                                            const ZoneHeader& fields) {
    NumberChangeResult result;
    const std::optional<long long> number = zoneNumberOf(fieldText);
    if (!number) {
        result.change = NumberChange::Invalid;
        return result;
    }
    // Leaves the result Unchanged, its default, when nothing is open or the number is the same.
    if (!m_open || *number == m_zone.zoneNumber) {
        return result;
    }
    // Saved before RenumberZone because the entries and references are moved from this number
    // afterwards.
    const long long oldZone = m_zone.zoneNumber;
    const RenumberOutcome renumbered = RenumberZone(m_zone, *number);
    if (!renumbered.ok) {
        result.change = NumberChange::Refused;
        result.message = renumbered.message;
        return result;
    }
    for (std::string& entry : m_list.entries) {
        entry = RenumberEntry(entry, oldZone, *number);
    }
    // The pickers offer the records under their new numbers, as the other editors now list them.
    for (std::vector<std::string>* list : {&m_references.rooms, &m_references.mobs, &m_references.objects}) {
        for (std::string& entry : *list) {
            // Only the leading number, up to the first space, is moved; the rest of the entry is
            // kept as it stands.
            const std::string listed = entry.substr(0, entry.find(' '));
            if (const auto moved = MoveToZone(listed, oldZone, *number)) {
                entry.replace(0, listed.size(), *moved);
            }
        }
    }
    result.change = NumberChange::Renumbered;
    m_list.selected = m_list.entries.empty() ? -1 : 0;
    // Commit writes the new m_zone.zoneNumber into the header together with the renumbered list.
    result.commit = Commit(fields);
    return result;
}

} // namespace quarven
