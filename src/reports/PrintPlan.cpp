/*
 * Decides what the print dialog prints: the wanted documents in kPrintOrder, the file behind a Raw
 * Code print, and the buffer text made from a file's bytes.
 */
#include "reports/PrintPlan.h"

#include "store/TextFile.h"

namespace quarven {

std::vector<AreaKind> WantedDocuments(bool printAll, const std::array<bool, 4>& ticked) {
    std::vector<AreaKind> wanted;
    for (AreaKind kind : kPrintOrder) {
        // The result follows kPrintOrder whatever order the boxes were ticked in.
        if (printAll || ticked[index(kind)]) {
            wanted.push_back(kind);
        }
    }
    return wanted;
}

std::string RawCodeFile(const OpenZone& zone, AreaKind kind, bool editorOpen) {
    // An open editor without a working path falls back to the area file.
    if (editorOpen && !zone.workingPath(kind).empty()) {
        return zone.workingPath(kind);
    }
    return zone.areaPath(kind);
}

std::string PrintBufferText(std::string_view bytes) {
    const std::vector<std::string> lines = splitLines(bytes);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // LF goes only between lines, so the buffer has no trailing line break.
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return text;
}

} // namespace quarven
