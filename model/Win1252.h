// SPDX-License-Identifier: MIT
// The Windows-1252 code page of the map file, as the program's own table.
#pragma once

#include <string>
#include <string_view>

// The Unicode character of a Windows-1252 byte. The five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the C1 control character of the same number, so
// every byte has a character and comes back from it unchanged.
char16_t win1252ToUnicode(unsigned char byte);

// Windows-1252 bytes as UTF-8 text, character by character through win1252ToUnicode.
std::string win1252ToUtf8(std::string_view bytes);
