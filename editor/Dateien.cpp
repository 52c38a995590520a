// SPDX-License-Identifier: MIT
#include "Dateien.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

std::optional<std::string> Alles_Einlesen(const QString& path, Dateifehler* fehler) {
    const auto scheitern = [fehler](Dateifehler grund) {
        if (fehler) *fehler = grund;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists()) return std::string();
    if (!info.isFile()) return scheitern(Dateifehler::KeineDatei);
    if (info.size() > MaxDateigroesse) return scheitern(Dateifehler::ZuGross);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return scheitern(Dateifehler::Unlesbar);
    std::string content;
    content.reserve(static_cast<size_t>(std::max<qint64>(file.size(), 0)));
    char chunk[65536];
    for (;;) {
        const qint64 count = file.read(chunk, sizeof chunk);
        if (count < 0) return scheitern(Dateifehler::Unlesbar);
        if (count == 0) return content;
        // The file may grow while it is read.
        if (static_cast<qint64>(content.size()) + count > MaxDateigroesse)
            return scheitern(Dateifehler::ZuGross);
        content.append(chunk, static_cast<size_t>(count));
    }
}

bool writeFileAtomically(const QString& path, std::string_view bytes) {
    // Renaming over a directory would fail only at the very end; refuse it before anything is made.
    if (QFileInfo(path).isDir()) return false;
    QSaveFile file(path);
    // Without QIODevice::Text: the bytes carry their own CR LF.
    if (!file.open(QIODevice::WriteOnly)) return false;
    constexpr size_t chunkSize = 1 << 16;
    for (size_t done = 0; done < bytes.size();) {
        const qint64 size = static_cast<qint64>(std::min(chunkSize, bytes.size() - done));
        // A full disk can show as a short count with no error set; the cancel keeps commit()
        // from putting the truncated file in the target's place.
        if (file.write(bytes.data() + done, size) != size) {
            file.cancelWriting();
            break;
        }
        done += static_cast<size_t>(size);
    }
    if (!file.flush()) file.cancelWriting();
    return file.commit();
}
