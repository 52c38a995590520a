// SPDX-License-Identifier: MIT
#include "Namen.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The length of the UTF-8 character that bytes start with, or 0 where none starts. Written out:
// Qt's decoder replaces a byte that is no text without saying which one it was.
size_t utf8Laenge(std::string_view bytes) {
    // char may be signed, which would make every byte from 0x80 up negative and break the range
    // tests below.
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // bytes must not be empty; both callers loop only while some are left.
    const unsigned char erstes = byte(0);
    if (erstes < 0x80) return 1;
    size_t laenge = 0;
    // The gaps in these ranges keep laenge at 0: 80 to BF only continue a character, C0 and C1
    // could only start overlong forms, and F5 and up lie beyond Unicode.
    if (erstes >= 0xC2 && erstes <= 0xDF)
        laenge = 2;
    else if (erstes >= 0xE0 && erstes <= 0xEF)
        laenge = 3;
    else if (erstes >= 0xF0 && erstes <= 0xF4)
        laenge = 4;
    if (laenge == 0 || bytes.size() < laenge) return 0;
    // The mask strips the length marker from the first byte, leaving 5, 4 or 3 bits for lengths 2,
    // 3 and 4. C3 A4 gives 3 first, then 3 << 6 | 0x24 = 0xE4, an ä.
    uint32_t zeichen = erstes & (0x7Fu >> laenge);
    for (size_t i = 1; i < laenge; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        zeichen = zeichen << 6 | (byte(i) & 0x3Fu);
    }
    // Overlong forms, UTF-16's surrogates and what lies beyond Unicode are no text.
    if (laenge == 3 && (zeichen < 0x800 || (zeichen >= 0xD800 && zeichen <= 0xDFFF))) return 0;
    if (laenge == 4 && (zeichen < 0x10000 || zeichen > 0x10FFFF)) return 0;
    return laenge;
}

std::string_view bytesVon(const QByteArray& name) {
    return {name.constData(), static_cast<size_t>(name.size())};
}

std::filesystem::path pfadVon(const QByteArray& name) {
    return std::filesystem::path(name.constData(), name.constData() + name.size());
}

bool endetAufTxt(std::string_view name) {
    if (name.size() < 4) return false;
    std::string endung(name.substr(name.size() - 4));
    // Only A to Z are folded, independent of the locale; other bytes stay as they are.
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return endung == ".txt";
}

} // namespace

QString Byte_Zeigen(unsigned char byte) {
    // Only the digits are raised to upper case, so the x stays small; 10 becomes "a", "A", then
    // "0A".
    return u"\\x"_s + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

QString Zeichen_Maskiert(QChar zeichen, bool auchUnsichtbare) {
    const char16_t c = zeichen.unicode();
    if (c == u'\t') return u"\\t"_s;
    if (c == u'\r') return u"\\r"_s;
    if (c == u'\n') return u"\\n"_s;
    const bool steuerzeichen = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool unsichtbar = c == 0xA0 || c == 0xAD;
    // What gets here is at most 0xAD, so the cast to a byte loses nothing.
    if (steuerzeichen || (auchUnsichtbare && unsichtbar))
        return Byte_Zeigen(static_cast<unsigned char>(c));
    return {};
}

QString Name_Zeigen(const QByteArray& name) {
    std::string_view rest = bytesVon(name);
    QString text;
    while (!rest.empty()) {
        const size_t laenge = utf8Laenge(rest);
        const auto erstes = static_cast<unsigned char>(rest.front());
        // A bad byte is shown alone and decoding resumes at the next one, so a stray E4 between a
        // and b gives "a\xE4b". Each round removes at least one byte, which ends the loop.
        if (laenge == 0 || erstes < 0x20 || erstes == 0x7F) {
            text += Byte_Zeigen(erstes);
            rest.remove_prefix(1);
        } else {
            text += QString::fromUtf8(rest.data(), static_cast<qsizetype>(laenge));
            rest.remove_prefix(laenge);
        }
    }
    return text;
}

bool Ist_Utf8_Text(std::string_view bytes) {
    // Nearly every name is ASCII: one pass that the compiler vectorises tells.
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    bool jenseitsAscii = false;
    while (!bytes.empty()) {
        const size_t laenge = utf8Laenge(bytes);
        // A single byte outside valid UTF-8 settles it for the whole name.
        if (laenge == 0) return false;
        jenseitsAscii = jenseitsAscii || laenge > 1;
        bytes.remove_prefix(laenge);
    }
    return jenseitsAscii;
}

std::vector<Eingabe> Eingaben_Sammeln(const QByteArrayList& namen, bool ordner) {
    std::vector<Eingabe> eingaben;
    for (const QByteArray& name : namen) {
        std::error_code fehler;
        // The order of the tests keeps "-" from being looked up as a folder. If is_directory fails
        // it returns false, so a missing name passes through as a file and is left to whoever
        // opens it.
        if (!ordner || Ist_Standardeingabe(name) ||
            !std::filesystem::is_directory(pfadVon(name), fehler)) {
            eingaben.push_back({name, std::nullopt});
            continue;
        }
        std::vector<std::string> maps;
        // The error_code overloads report failures instead of throwing, so fehler must be checked
        // both in the loop and after it.
        for (std::filesystem::directory_iterator eintrag(pfadVon(name), fehler), ende;
             !fehler && eintrag != ende; eintrag.increment(fehler)) {
            const std::string datei = eintrag->path().filename().native();
            // A separate error_code, so that one entry whose type cannot be read does not mark the
            // whole folder unreadable; that entry stays in the list.
            std::error_code artFehler;
            if (endetAufTxt(datei) && !eintrag->is_directory(artFehler)) maps.push_back(datei);
        }
        // A failure midway discards the names already collected: the folder yields its finding
        // alone.
        if (fehler) {
            eingaben.push_back({name, Befund_Ordner_Unlesbar()});
            continue;
        }
        if (maps.empty()) eingaben.push_back({name, Befund_Ordner_Ohne_Maps()});
        // The directory's own order is unspecified. Bytes are compared, so "B.txt" comes before
        // "a.txt".
        std::sort(maps.begin(), maps.end());
        // Avoids a double slash: both "maps" and "maps/" lead to "maps/a.txt".
        const QByteArray vorne = name.endsWith('/') ? name : name + '/';
        for (const std::string& datei : maps)
            eingaben.push_back({vorne + QByteArray::fromStdString(datei), std::nullopt});
    }
    return eingaben;
}
