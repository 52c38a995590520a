// SPDX-License-Identifier: MIT
// The one boundary between the model's Windows-1252 bytes and the window's QString.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Every byte to its Windows-1252 character; the five bytes that code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the control characters of the same number, so that any
// byte comes back unchanged. Qt decodes windows-1252 only when built with ICU, hence the
// program's own table, win1252ToUnicode in the model.
QString ausWin1252(std::string_view bytes);

// The same characters appended to text, for a caller that builds one long text of many values.
void ausWin1252Anfuegen(QString& text, std::string_view bytes);

// The inverse of ausWin1252; nullopt when a character has no Windows-1252 byte.
std::optional<std::string> zuWin1252(const QString& text);

// True when zuWin1252 would succeed for this character.
bool inWin1252(QChar c);

// UTF-8 text of the program's own (the type captions) as QString.
QString ausUtf8(std::string_view utf8);
