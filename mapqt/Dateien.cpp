// SPDX-License-Identifier: MIT
// Both directions are made from POSIX calls: QFile opens a FIFO without O_NONBLOCK and so waits
// for a writer, and QSaveFile chooses its temporary name itself (seven bytes past the target's,
// saying nothing of what it is) and keeps no step between the write and the rename.
#include "Dateien.h"

#include "Lesevorpruefung.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>

namespace {

// How far a read may go past the size at opening: a file that grows a little while it is read
// still loads, one that grows without end (or claims no size) cannot run the memory out.
constexpr qint64 Spielraum = qint64{1} << 16;

std::optional<std::string> scheitern(Dateifehler* fehler, Dateifehler art) {
    if (fehler) *fehler = art;
    return std::nullopt;
}

// The file the links at path lead to, which need not exist yet, as an absolute path; nullopt for
// a loop. std::filesystem keeps a name's bytes as they are, where QFileInfo would decode them.
std::optional<std::filesystem::path> linkZiel(std::filesystem::path path) {
    std::error_code fehler;
    for (int tiefe = 0; std::filesystem::is_symlink(path, fehler); ++tiefe) {
        if (tiefe == 40) return std::nullopt;
        const std::filesystem::path ziel = std::filesystem::read_symlink(path, fehler);
        if (fehler) return std::nullopt;
        path = path.parent_path() / ziel;
    }
    std::filesystem::path absolut = std::filesystem::absolute(path, fehler);
    if (fehler) return path;
    return absolut;
}

constexpr std::string_view Kennung = ".kwelmor-save-";
constexpr size_t Zufallszeichen = 6;

// "<name>.kwelmor-save-" and six random characters. Where that passes the folder's limit for a
// name, the map's name is cut at the start of a UTF-8 character, so that every legal target
// name can be saved over and the temporary name still reads as text.
std::string temporaererName(std::string_view name, long nameMax) {
    static constexpr std::string_view zeichen =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const long platz = nameMax - static_cast<long>(Kennung.size() + Zufallszeichen);
    size_t laenge = std::min(name.size(), static_cast<size_t>(std::max(platz, 1L)));
    while (laenge > 0 && laenge < name.size() &&
           (static_cast<unsigned char>(name[laenge]) & 0xC0) == 0x80)
        --laenge;
    std::string ergebnis(name.substr(0, laenge));
    ergebnis += Kennung;
    for (size_t i = 0; i < Zufallszeichen; ++i)
        ergebnis +=
            zeichen[QRandomGenerator::global()->bounded(static_cast<quint32>(zeichen.size()))];
    return ergebnis;
}

// Runs anlegen with fresh temporary names until one is not taken (anlegen fails with EEXIST);
// the name it took, or nullopt when it failed otherwise or every name tried was taken.
template <class Anlegen>
std::optional<std::string> unterFreiemNamen(std::string_view name, long nameMax, Anlegen anlegen) {
    for (int versuch = 0; versuch < 100; ++versuch) {
        std::string kandidat = temporaererName(name, nameMax);
        if (anlegen(kandidat.c_str())) return kandidat;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// A new file under a temporary name in the folder; -1 when none can be made.
int benannteDatei(int ordner, std::string_view name, long nameMax, mode_t modus,
                  std::string& tempName) {
    int fd = -1;
    const std::optional<std::string> genommen =
        unterFreiemNamen(name, nameMax, [&](const char* kandidat) {
            fd = ::openat(ordner, kandidat, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          modus);
            return fd >= 0;
        });
    if (!genommen) return -1;
    tempName = *genommen;
    return fd;
}

// Gives a file made with O_TMPFILE its temporary name. Linking the descriptor itself needs a
// capability that root has; anyone else links it through /proc.
bool benennen(int fd, int ordner, std::string_view name, long nameMax, std::string& tempName) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const std::optional<std::string> genommen =
        unterFreiemNamen(name, nameMax, [&](const char* kandidat) {
            return ::linkat(fd, "", ordner, kandidat, AT_EMPTY_PATH) == 0 ||
                   (errno != EEXIST &&
                    ::linkat(AT_FDCWD, proc.c_str(), ordner, kandidat, AT_SYMLINK_FOLLOW) == 0);
        });
    if (!genommen) return false;
    tempName = *genommen;
    return true;
}

bool allesSchreiben(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t geschrieben = ::write(fd, bytes.data(), bytes.size());
        if (geschrieben < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(geschrieben));
    }
    return true;
}

// Writes each piece as it comes and has the disk start on what is written once that is
// Anstoss bytes: the sync at the end then waits for the last of them only (a save of 23 MB
// takes 4 ms less, one of 1.5 MB 0.2 ms).
// A failing write leaves its errno in fehler.
class Stueckweise {
public:
    Stueckweise(int fdDazu, int& fehlerDazu) : fd(fdDazu), fehler(&fehlerDazu) {}
    bool operator()(std::string_view stueck) {
        if (!allesSchreiben(fd, stueck)) {
            *fehler = errno;
            return false;
        }
        geschrieben += static_cast<off_t>(stueck.size());
        if (geschrieben - angestossen >= Anstoss) {
            // Only a request: a failure of the writing shows in the sync.
            ::sync_file_range(fd, angestossen, geschrieben - angestossen, SYNC_FILE_RANGE_WRITE);
            angestossen = geschrieben;
        }
        return true;
    }

private:
    static constexpr off_t Anstoss = off_t{1} << 20;
    int fd;
    int* fehler;
    off_t geschrieben = 0;
    off_t angestossen = 0;
};

} // namespace

std::optional<std::string> Alles_Einlesen(const QString& path, Dateifehler* fehler) {
    return Alles_Einlesen(QFile::encodeName(path), fehler);
}

std::optional<std::string> Alles_Einlesen(const QByteArray& name, Dateifehler* fehler) {
    // The kind of file is known before it is opened: a device is not opened at all.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::string();
        return scheitern(fehler, Dateifehler::Unlesbar);
    }
    if (!S_ISREG(info.st_mode)) return scheitern(fehler, Dateifehler::KeineDatei);
    if (info.st_size > MaxDateigroesse) return scheitern(fehler, Dateifehler::ZuGross);

    // Non-blocking, so that a FIFO put in the file's place since the stat cannot hold the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return scheitern(fehler, Dateifehler::Unlesbar);
    const auto schliessen = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0) return scheitern(fehler, Dateifehler::Unlesbar);
    if (!S_ISREG(info.st_mode)) return scheitern(fehler, Dateifehler::KeineDatei);
    if (info.st_size > MaxDateigroesse) return scheitern(fehler, Dateifehler::ZuGross);
    // A regular file is read as usual: some network file systems refuse a non-blocking read.
    const int modus = ::fcntl(fd, F_GETFL);
    if (modus < 0 || ::fcntl(fd, F_SETFL, modus & ~O_NONBLOCK) != 0)
        return scheitern(fehler, Dateifehler::Unlesbar);

    // Read in whole pieces (some kernel files take no other count); the piece that passes the
    // bound is the last one read. The memory is reserved at once but filled piece by piece, so
    // that a file that ends its reading early costs no more than what was read.
    const auto grenze = static_cast<size_t>(std::min(info.st_size + Spielraum, MaxDateigroesse));
    constexpr size_t Stueck = 1 << 16;
    std::string inhalt;
    inhalt.reserve(grenze + Stueck);
    Lesevorpruefung pruefung;
    for (size_t gelesen = 0;;) {
        inhalt.resize(gelesen + Stueck);
        const ssize_t anzahl = ::read(fd, inhalt.data() + gelesen, Stueck);
        if (anzahl == 0) {
            inhalt.resize(gelesen);
            return inhalt;
        }
        if (anzahl < 0) {
            if (errno == EINTR) continue;
            return scheitern(fehler, Dateifehler::Unlesbar);
        }
        gelesen += static_cast<size_t>(anzahl);
        if (gelesen > grenze) return scheitern(fehler, Dateifehler::ZuGross);
        // A file that its first bytes show to be no map is read no further: the reader refuses
        // what was read as it would the whole.
        if (!pruefung.Weiter(std::string_view(inhalt.data(), gelesen))) {
            inhalt.resize(gelesen);
            return inhalt;
        }
    }
}

namespace {

// The errno of the call that just failed; never 0, which would read as success.
int letzterFehler() {
    return errno != 0 ? errno : EIO;
}

// writeFileAtomically's work: 0, or why it failed (an errno, or one of the edge's own codes).
int ersetzen(const QByteArray& path, const Dateiinhalt& inhalt) {
    const std::optional<std::filesystem::path> ziel =
        linkZiel(std::filesystem::path(path.constData(), path.constData() + path.size()));
    if (!ziel) return ELOOP;
    const std::string name = ziel->filename().native();
    const std::string_view kurzname = name;
    if (name.empty()) return EISDIR;
    const int ordner = ::open(ziel->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner < 0) return letzterFehler();
    const auto ordnerSchliessen = qScopeGuard([ordner] { ::close(ordner); });

    // Only a regular file is replaced: the rename would put a file in the place of a device, a
    // FIFO, a socket or a folder.
    const auto keineDatei = [](const struct stat& info) {
        return S_ISDIR(info.st_mode) ? EISDIR : KeineGewoehnlicheDatei;
    };
    struct stat alt {};
    const bool ersetzen = ::fstatat(ordner, name.c_str(), &alt, 0) == 0;
    if (!ersetzen && errno != ENOENT) return letzterFehler();
    if (ersetzen && !S_ISREG(alt.st_mode)) return keineDatei(alt);
    if (ersetzen && ::faccessat(ordner, name.c_str(), W_OK, 0) != 0) return letzterFehler();
    const long grenze = ::fpathconf(ordner, _PC_NAME_MAX);
    const long nameMax = grenze > 0 ? grenze : NAME_MAX;

    // Until the old file's mode is copied, the new one is private.
    const mode_t modus = ersetzen ? 0600 : 0666;
    // Unnamed where the file system can, and where it can be named later (through /proc): a
    // save killed while it writes then leaves nothing.
    std::string tempName;
    int fd = ::access("/proc/self/fd", X_OK) == 0
                 ? ::openat(ordner, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, modus)
                 : -1;
    if (fd < 0) fd = benannteDatei(ordner, kurzname, nameMax, modus, tempName);
    if (fd < 0) return letzterFehler();
    auto aufraeumen = qScopeGuard([&] {
        if (fd >= 0) ::close(fd);
        if (!tempName.empty()) ::unlinkat(ordner, tempName.c_str(), 0);
    });

    int schreibfehler = 0;
    if (!inhalt(Stueckweise(fd, schreibfehler)))
        return schreibfehler != 0 ? schreibfehler : InhaltAbgelehnt;
    if (ersetzen) {
        // Owner and group as before where the user may set them (root: both; a member of the old
        // group: the group); otherwise the user's own, as a new file gets. The mode comes after,
        // since a change of owner clears the set-id bits.
        if (::fchown(fd, alt.st_uid, alt.st_gid) != 0) {
            [[maybe_unused]] const int nurGruppe = ::fchown(fd, static_cast<uid_t>(-1), alt.st_gid);
        }
        if (::fchmod(fd, alt.st_mode & 07777) != 0) return letzterFehler();
    }
    // The data; the inode's metadata is made durable with the folder's sync below.
    if (::fdatasync(fd) != 0 && errno != EINVAL) return letzterFehler();
    if (tempName.empty() && !benennen(fd, ordner, kurzname, nameMax, tempName))
        return letzterFehler();
    const int geschlossen = ::close(fd);
    fd = -1;
    if (geschlossen != 0) return letzterFehler();

    // The target may have been replaced since it was checked.
    if (::fstatat(ordner, name.c_str(), &alt, 0) == 0 && !S_ISREG(alt.st_mode))
        return keineDatei(alt);
    if (::renameat(ordner, tempName.c_str(), ordner, name.c_str()) != 0) return letzterFehler();
    aufraeumen.dismiss();
    // Only the folder's sync makes the rename survive a power cut. The new file is in place
    // whatever it answers, so the save has succeeded either way.
    ::fsync(ordner);
    return 0;
}

} // namespace

bool writeFileAtomically(const QString& path, std::string_view bytes, int* fehler) {
    return writeFileAtomically(QFile::encodeName(path), bytes, fehler);
}

bool writeFileAtomically(const QString& path, const Dateiinhalt& inhalt, int* fehler) {
    return writeFileAtomically(QFile::encodeName(path), inhalt, fehler);
}

bool writeFileAtomically(const QByteArray& path, std::string_view bytes, int* fehler) {
    return writeFileAtomically(
        path,
        [bytes](const std::function<bool(std::string_view)>& schreiben) {
            return schreiben(bytes);
        },
        fehler);
}

bool writeFileAtomically(const QByteArray& path, const Dateiinhalt& inhalt, int* fehler) {
    const int grund = ersetzen(path, inhalt);
    if (fehler) *fehler = grund;
    return grund == 0;
}
