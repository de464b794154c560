/*
 * Converts between the byte strings held elsewhere and Qt strings, reading bytes as UTF-8 when
 * they decode cleanly and as Latin-1 otherwise. The way back, fromQt, takes the original bytes so
 * that an unchanged value returns byte for byte, and an edited one keeps the original's encoding
 * where it can. The line and list helpers apply the same rules to each line, pairing lines with
 * originals by position.
 */
#include "ui/QtText.h"

#include <QStringDecoder>

namespace quarven {

namespace {

// The bytes are decoded in one stateless pass, and any invalid sequence sets the decoder's error
// flag.
bool isValidUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

} // namespace

QString toQt(const std::string& bytes) {
    if (isValidUtf8(bytes)) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // Latin-1 maps each byte to one character, so any byte string can be shown this way.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string fromQt(const QString& text, const std::string& original) {
    // Round trip: if the original still shows as this text, its exact bytes come back, even
    // Latin-1 ones.
    if (!original.empty() && toQt(original) == text) {
        return original;
    }
    if (!original.empty() && !isValidUtf8(original)) {
        bool fits = true;
        // A character above 0xFF has no Latin-1 byte. For example, "café" fits, but adding "€"
        // (U+20AC) sends the whole text to UTF-8.
        for (const QChar c : text) {
            if (c.unicode() > 0xFF) {
                fits = false;
                break;
            }
        }
        if (fits) {
            return text.toLatin1().toStdString();
        }
    }
    return text.toUtf8().toStdString();
}

QString linesToQt(const std::vector<std::string>& lines) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines) {
        list << toQt(line);
    }
    return list.join(QLatin1Char('\n'));
}

std::vector<std::string> linesFromQt(const QString& text, const std::vector<std::string>& original) {
    std::vector<std::string> lines;
    // An empty box gives no lines, rather than one empty line.
    if (text.isEmpty()) {
        return lines;
    }
    QString normal = text;
    // CR LF is replaced first so that it becomes one break and not two.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normal.replace(QChar(0x2029), QLatin1Char('\n')); // paragraph separators of rich text controls
    const QStringList parts = normal.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Lines are paired with originals by position only, so after an inserted line every later
        // line is compared with its predecessor's original.
        lines.push_back(fromQt(parts[i], index < original.size() ? original[index] : std::string()));
    }
    return lines;
}

QStringList toQtList(const std::vector<std::string>& items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& item : items) {
        list << toQt(item);
    }
    return list;
}

} // namespace quarven
