// SPDX-License-Identifier: MIT
#include "Textwandlung.h"

#include "Win1252.h"

namespace {

// Below 0x80 and from 0xA0 to 0xFF, byte and character have the same number. The 32 between are
// searched in the decoding table itself, so both directions agree: U+20AC, the euro sign, gives
// 0x80.
std::optional<char> win1252Byte(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (unsigned byte = 0x80; byte <= 0x9F; ++byte)
        if (win1252ToUnicode(static_cast<unsigned char>(byte)) == u) return static_cast<char>(byte);
    return std::nullopt;
}

} // namespace

QString ausWin1252(std::string_view bytes) {
    QString text;
    ausWin1252Anfuegen(text, bytes);
    return text;
}

void ausWin1252Anfuegen(QString& text, std::string_view bytes) {
    const qsizetype anfang = text.size();
    text.resize(anfang + static_cast<qsizetype>(bytes.size()));
    // Taken only after the resize, which may move the text's memory.
    QChar* out = text.data() + anfang;
    for (const char byte : bytes)
        *out++ = QChar(win1252ToUnicode(static_cast<unsigned char>(byte)));
}

// One character without a byte rejects the whole text, while an empty text gives an empty string.
// A character beyond U+FFFF fails at its first surrogate.
std::optional<std::string> zuWin1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        const std::optional<char> byte = win1252Byte(c);
        if (!byte) return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

bool inWin1252(QChar c) {
    return win1252Byte(c).has_value();
}

QString ausUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
