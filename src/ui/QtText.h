#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace quarven {

// The core holds bytes. Windows show them as UTF-8 where they are valid UTF-8, else as Latin-1.
QString toQt(const std::string& bytes);

// Text from a control back to bytes. When the text is what original shows, original's bytes come
// back unchanged; otherwise the text is encoded the way original was (Latin-1 where original was
// not UTF-8 and the text fits, else UTF-8).
std::string fromQt(const QString& text, const std::string& original = {});

// Lines for a multi-line text box, joined by "\n", and back (each line keeps its own bytes when unchanged).
QString linesToQt(const std::vector<std::string>& lines);
std::vector<std::string> linesFromQt(const QString& text, const std::vector<std::string>& original = {});

QStringList toQtList(const std::vector<std::string>& items);

} // namespace quarven
