// SPDX-License-Identifier: MIT
// The disk edge of the map file: whole-file reads and atomic replacing writes.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Why a file could not be read: not a regular file (after following links), over the size
// limit, or an I/O error.
enum class Dateifehler { KeineDatei, ZuGross, Unlesbar };
inline constexpr qint64 MaxDateigroesse = qint64{1} << 30; // 1 GiB

// The whole content of the file at path, one byte per character. A missing file gives the empty
// content, as an empty file does; an existing file that cannot be read gives nullopt, and says
// why in fehler when that is given.
std::optional<std::string> Alles_Einlesen(const QString& path, Dateifehler* fehler = nullptr);

// Replaces the file at path by exactly these bytes, or leaves it as it was: the bytes go to a
// temporary file in the same folder, which is flushed and renamed over the target only when
// every write succeeded. No temporary file is left behind on failure.
bool writeFileAtomically(const QString& path, std::string_view bytes);
