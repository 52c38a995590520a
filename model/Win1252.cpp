// SPDX-License-Identifier: MIT
#include "Win1252.h"

namespace {

// The characters of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t win1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// The table starts at 0x80, so that byte reads entry 0, the euro sign 0x20AC. Bytes outside its
// range are their own code point, such as 0xE4 for "ä".
char16_t win1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? win1252High[byte - 0x80] : char16_t(byte);
}

std::string win1252ToUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes) {
        const char16_t c = win1252ToUnicode(static_cast<unsigned char>(byte));
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes, the upper bits first: 0xE4 becomes 0xC3 0xA4.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes: 0x20AC becomes 0xE2 0x82 0xAC. No longer form is needed, as a char16_t
            // ends at 0xFFFF and the table holds no surrogates.
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}
