// SPDX-License-Identifier: MIT
// The disk edge of the map file: whole-file reads and atomic replacing writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Why a read gave no content.
enum class Dateifehler {
    KeineDatei, // not a regular file (after following links): a folder, FIFO, socket or device
    ZuGross,    // over MaxDateigroesse, or grown past its size at opening while it was read
    Unlesbar,   // opening or reading failed
};

// The largest file a load reads: far above any map.
inline constexpr qint64 MaxDateigroesse = qint64{1} << 30; // 1 GiB

// The whole content of the map file at path, one byte per character. A missing file gives the
// empty content, as an empty file does. Anything but a regular file is refused without being
// opened in a way that could wait, a file over MaxDateigroesse before anything is allocated, and
// no more than the file's size at opening plus a small margin is ever read. A file whose bytes
// show that Map_Lesen must refuse it (Lesevorpruefung) is read only up to the piece that shows
// it: the content is then those pieces, which Map_Lesen refuses as it would the whole. On a
// refusal or a failed read the answer is nullopt and *fehler, if given, says why.
std::optional<std::string> Alles_Einlesen(const QString& path, Dateifehler* fehler = nullptr);
// The same for a name given as the bytes that open(2) receives, as a command line gives it: a
// name that is not UTF-8 text is opened as it is.
std::optional<std::string> Alles_Einlesen(const QByteArray& name, Dateifehler* fehler = nullptr);

// Why a write failed, where no errno says it: the target exists and is not a regular file nor a
// folder (a device, a FIFO, a socket), or the bytes' maker gave up (a record that cannot be
// written). Every other failure reports the errno of the step that failed; a folder is EISDIR.
inline constexpr int KeineGewoehnlicheDatei = -1;
inline constexpr int InhaltAbgelehnt = -2;

// Replaces the file at path by exactly these bytes, or leaves it as it was. Links are followed
// and the file they lead to is replaced; one that exists and is not a regular file, or is not
// writable, is refused. The bytes go to a temporary file in that file's folder, which is synced,
// given the old file's permission bits and, where the user may, its owner and group, and renamed
// over the target only when every step succeeded; then the folder is synced. A failure leaves no
// temporary file, and *fehler (when given) says why; one that a killed save left is named
// "<map name>.kwelmor-save-" and six random characters, the map's name shortened where the whole
// would be too long for the folder.
bool writeFileAtomically(const QString& path, std::string_view bytes, int* fehler = nullptr);

// Hands a file's bytes in order, a piece at a time, to schreiben, which answers false when they
// cannot be written; answers false itself when the file is not to be made after all.
using Dateiinhalt = std::function<bool(const std::function<bool(std::string_view)>& schreiben)>;

// The same, for bytes that are made while they are written: the disk starts on what is written
// while the rest is made. When inhalt fails, the file is left as it was and nothing beside it.
bool writeFileAtomically(const QString& path, const Dateiinhalt& inhalt, int* fehler = nullptr);

// Both for a path given as bytes (see Alles_Einlesen).
bool writeFileAtomically(const QByteArray& path, std::string_view bytes, int* fehler = nullptr);
bool writeFileAtomically(const QByteArray& path, const Dateiinhalt& inhalt, int* fehler = nullptr);
