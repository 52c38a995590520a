// SPDX-License-Identifier: MIT
// The editor's edge: whole-file reads, atomic replacing writes, the Windows-1252 table.
#include "Dateien.h"
#include "Dokument.h"
#include "MapDatei.h"
#include "Schreibfehler.h"
#include "Seitenspeicher.h"
#include "Textwandlung.h"
#include "Typkatalog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::string alleBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// A written file's bytes, read plainly: the writing tests' bytes need not be maps, which the
// load's reading would stop at.
std::optional<std::string> dateiBytes(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    return datei.readAll().toStdString();
}

// The bytes this process has read so far, by every read call.
qint64 gelesenBisher() {
    QFile io(u"/proc/self/io"_s);
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : io.readAll().split('\n'))
        if (zeile.startsWith("rchar:")) return zeile.mid(6).trimmed().toLongLong();
    return -1;
}

QStringList eintraege(const QString& ordner) {
    return QDir(ordner).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

QByteArray lokal(const QString& pfad) {
    return QFile::encodeName(pfad);
}

// The kind of file at pfad itself (links not followed), or 0 when there is none.
mode_t art(const QString& pfad) {
    struct stat info {};
    return ::lstat(lokal(pfad).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

struct stat statVon(const QString& pfad) {
    struct stat info {};
    if (::stat(lokal(pfad).constData(), &info) != 0) qFatal("no file %s", qPrintable(pfad));
    return info;
}

bool socketAnlegen(const QString& pfad) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray name = lokal(pfad);
    if (static_cast<size_t>(name.size()) >= sizeof adresse.sun_path) return false;
    std::memcpy(adresse.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    ::close(s);
    return ok;
}

// Makes a node of the named kind at pfad; an empty text when that worked, else why not.
QString knotenAnlegen(const QString& kind, const QTemporaryDir& dir, const QString& pfad) {
    const QString fifo = dir.filePath(u"fifo"_s);
    const auto verlinken = [&pfad](const QString& ziel) {
        return QFile::link(ziel, pfad) ? QString() : u"no link"_s;
    };
    if (kind == u"fifo"_s)
        return ::mkfifo(lokal(pfad).constData(), 0644) == 0 ? QString() : u"no FIFO"_s;
    if (kind == u"link to a fifo"_s)
        return ::mkfifo(lokal(fifo).constData(), 0644) == 0 ? verlinken(fifo) : u"no FIFO"_s;
    if (kind == u"socket"_s) return socketAnlegen(pfad) ? QString() : u"no socket"_s;
    if (kind == u"link to a character device"_s) {
        const QString geraet = dir.filePath(u"null"_s);
        if (::mknod(lokal(geraet).constData(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
            return u"a device node cannot be made here (needs root)"_s;
        return verlinken(geraet);
    }
    if (kind == u"link to a folder"_s) {
        QDir(dir.path()).mkdir(u"ordner"_s);
        return verlinken(dir.filePath(u"ordner"_s));
    }
    return u"unknown kind"_s;
}

// Runs tun in a forked child once vorher has set the child up; the child's wait status. A child
// that cannot be set up exits with 77.
int imKind(const std::function<bool()>& vorher, const std::function<bool()>& tun) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        if (!vorher()) ::_exit(77);
        ::_exit(tun() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return status;
}

// The child's user: a plain one with these supplementary groups.
constexpr uid_t Benutzer = 4321;
constexpr gid_t Gruppe = 5678;
bool alsBenutzer(const std::vector<gid_t>& gruppen) {
    return ::setgroups(gruppen.size(), gruppen.data()) == 0 &&
           ::setresgid(Benutzer, Benutzer, Benutzer) == 0 &&
           ::setresuid(Benutzer, Benutzer, Benutzer) == 0;
}

// What the child's kernel does to a system call: kill the process at it, or fail it.
struct Regel {
    long aufruf;
    bool toeten;
    bool nurTmpfile = false; // only an openat that asks for O_TMPFILE
};

// A seccomp filter of these rules for the calling process; false where none can be set.
bool filtern(const std::vector<Regel>& regeln) {
#if defined(__x86_64__)
    constexpr __u32 Architektur = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr __u32 Architektur = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    constexpr __u32 Nummer = offsetof(seccomp_data, nr);
    constexpr __u32 Flags = offsetof(seccomp_data, args) + 2 * sizeof(__u64); // openat's flags
    std::vector<sock_filter> programm = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Architektur, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Nummer),
    };
    for (const Regel& r : regeln) {
        const __u32 antwort = r.toeten ? SECCOMP_RET_KILL_PROCESS : SECCOMP_RET_ERRNO | EOPNOTSUPP;
        const auto aufruf = static_cast<__u32>(r.aufruf);
        if (r.nurTmpfile) {
            programm.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, aufruf, 0, 3));
            programm.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Flags));
            programm.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, 020000000, 0, 1));
            programm.push_back(BPF_STMT(BPF_RET | BPF_K, antwort));
            programm.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Nummer));
        } else {
            programm.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, aufruf, 0, 1));
            programm.push_back(BPF_STMT(BPF_RET | BPF_K, antwort));
        }
    }
    programm.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(programm.size()), programm.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

const std::vector<Regel> BeimUmbenennen = {
#ifdef SYS_rename
    {SYS_rename, true},
#endif
    {SYS_renameat, true},
    {SYS_renameat2, true}};

} // namespace

class TestDateien : public QObject {
    Q_OBJECT

private slots:
    // The records of every map here live in the editor's large pages, set as the editor's main
    // sets them: before the first map is made.
    void initTestCase() { Grosse_Seiten_Nutzen(); }
    void einlesen();
    void einlesenKeineDatei_data();
    void einlesenKeineDatei();
    void einlesenZuGross_data();
    void einlesenZuGross();
    void einlesenEndetFrueh_data();
    void einlesenEndetFrueh();
    void schreiben();
    void schreibenScheitert_data();
    void schreibenScheitert();
    void schreibenAufKeineDatei_data();
    void schreibenAufKeineDatei();
    void besitzBleibt_data();
    void besitzBleibt();
    void langeNamen_data();
    void langeNamen();
    void namenAlsBytes();
    void ordnerSync_data();
    void ordnerSync();
    void abgebrochen_data();
    void abgebrochen();
    void volleFestplatte_data();
    void volleFestplatte();
    void stueckweise_data();
    void stueckweise();
    void win1252();
    void grosseSeiten();
};

void TestDateien::einlesen() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(Alles_Einlesen(dir.filePath(u"fehlt.map"_s)), std::optional<std::string>(""));
    QCOMPARE(Alles_Einlesen(dir.filePath(u"kein/ordner.map"_s)), std::optional<std::string>(""));
    QFile leer(dir.filePath(u"leer.map"_s));
    QVERIFY(leer.open(QIODevice::WriteOnly));
    leer.close();
    QCOMPARE(Alles_Einlesen(leer.fileName()), std::optional<std::string>(""));
    Dateifehler fehler = Dateifehler::Unlesbar;
    QCOMPARE(Alles_Einlesen(dir.path(), &fehler), std::nullopt);
    QCOMPARE(fehler, Dateifehler::KeineDatei);
    // Through a link, and with more than one read's worth: a map's count line, then every byte.
    const std::string inhalt = "0\r\n" + alleBytes() + std::string(200000, 'x');
    QVERIFY(writeFileAtomically(dir.filePath(u"karte.map"_s), inhalt));
    QVERIFY(QFile::link(dir.filePath(u"karte.map"_s), dir.filePath(u"link.map"_s)));
    QCOMPARE(Alles_Einlesen(dir.filePath(u"link.map"_s)), inhalt);
}

void TestDateien::einlesenKeineDatei_data() {
    QTest::addColumn<QString>("kind");
    for (const char16_t* kind : {u"fifo", u"link to a fifo", u"socket", u"/dev/null",
                                 u"map.txt linked to /dev/zero", u"a block device"})
        QTest::newRow(QString::fromUtf16(kind).toUtf8().constData()) << QString::fromUtf16(kind);
}

// Read without being opened: a FIFO would hold the window until a writer came, a device would
// be read without end.
void TestDateien::einlesenKeineDatei() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString pfad = dir.filePath(u"map.txt"_s);
    if (kind == u"/dev/null"_s) {
        pfad = kind;
    } else if (kind == u"map.txt linked to /dev/zero"_s) {
        QVERIFY(QFile::link(u"/dev/zero"_s, pfad));
    } else if (kind == u"a block device"_s) {
        QDirIterator geraete(u"/dev"_s, QDir::System | QDir::Files);
        pfad.clear();
        while (pfad.isEmpty() && geraete.hasNext())
            if (S_ISBLK(art(geraete.next()))) pfad = geraete.filePath();
        if (pfad.isEmpty()) QSKIP("this system shows no block device");
    } else {
        const QString warum = knotenAnlegen(kind, dir, pfad);
        if (!warum.isEmpty()) QSKIP(qPrintable(warum));
    }

    // Should the read wait on the FIFO, a writer comes after a while and the read returns its
    // text instead of hanging the test.
    std::atomic<bool> fertig = false;
    const bool fifo = kind.contains(u"fifo"_s);
    std::thread schreiber([&] {
        for (int mal = 0; fifo && mal < 100 && !fertig; ++mal) {
            const int fd = ::open(lokal(pfad).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t n = ::write(fd, "1\r\n", 3);
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    Dateifehler fehler = Dateifehler::Unlesbar;
    const std::optional<std::string> inhalt = Alles_Einlesen(pfad, &fehler);
    fertig = true;
    schreiber.join();
    QCOMPARE(inhalt, std::nullopt);
    QCOMPARE(fehler, Dateifehler::KeineDatei);
}

void TestDateien::einlesenZuGross_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("one byte over the limit") << u"sparse"_s;
    // A regular file that claims no size and reads on for the whole address space.
    QTest::newRow("a file that reads past its size") << u"/proc/self/pagemap"_s;
}

void TestDateien::einlesenZuGross() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString pfad = kind;
    if (kind == u"sparse"_s) {
        pfad = dir.filePath(u"gross.map"_s);
        QFile gross(pfad);
        QVERIFY(gross.open(QIODevice::WriteOnly));
        QVERIFY(gross.resize(MaxDateigroesse + 1));
    } else {
        const int fd = ::open(lokal(pfad).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) QSKIP("/proc/self/pagemap cannot be read here");
        ::close(fd);
        QCOMPARE(statVon(pfad).st_size, 0);
    }
    Dateifehler fehler = Dateifehler::Unlesbar;
    const std::optional<std::string> inhalt = Alles_Einlesen(pfad, &fehler);
    if (kind == u"sparse"_s) {
        QCOMPARE(inhalt, std::nullopt);
        QCOMPARE(fehler, Dateifehler::ZuGross);
    } else {
        // Its first bytes are no map: the read ends with them, long before any bound.
        QVERIFY(inhalt);
        QVERIFY(inhalt->size() <= size_t{1} << 16);
        QVERIFY(!Map_Lesen(*inhalt));
    }
}

void TestDateien::einlesenEndetFrueh_data() {
    QTest::addColumn<QByteArray>("anfang");
    QTest::addColumn<qint64>("groesse"); // the rest NUL bytes, where the file has no blocks
    QTest::addColumn<qint64>("bis");     // the most that may be read
    const qint64 stueck = 1 << 16;
    QTest::newRow("1 GiB of NUL bytes") << QByteArray() << MaxDateigroesse << stueck;
    QTest::newRow("a word for the count") << QByteArray("Karte\r\n") << MaxDateigroesse << stueck;
    QTest::newRow("an 80 MB Textur") << QByteArray("1\r\n1,0,500,100,10,100,10,,,")
                                     << qint64{80'000'000} << qint64(MaxTextlaenge) + 2 * stueck;
    QTest::newRow("a 100 MB background name")
        << QByteArray("0\r\nhg") << qint64{100'000'000} << qint64(MaxTextlaenge) + 2 * stueck;
}

// A file that can only fail to load is read no further than the piece that shows it, however
// large it is; the reader refuses what was read.
void TestDateien::einlesenEndetFrueh() {
    QFETCH(QByteArray, anfang);
    QFETCH(qint64, groesse);
    QFETCH(qint64, bis);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(u"gross.txt"_s);
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(anfang), anfang.size());
    QVERIFY(datei.resize(groesse));
    datei.close();

    const qint64 vorher = gelesenBisher();
    QVERIFY(vorher >= 0);
    const std::optional<std::string> inhalt = Alles_Einlesen(pfad);
    // The read of the counter itself counts too.
    const qint64 gelesen = gelesenBisher() - vorher - 4096;
    QVERIFY(inhalt);
    QVERIFY2(qint64(inhalt->size()) <= bis, qPrintable(QString::number(inhalt->size())));
    QVERIFY2(gelesen <= bis, qPrintable(QString::number(gelesen)));
    QVERIFY(!Map_Lesen(*inhalt));
}

void TestDateien::schreiben() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ziel = dir.filePath(u"karte.map"_s);
    // Every byte as it is: no line-end translation, no code page.
    const std::string neu = alleBytes() + "\r\n\n\r";
    QVERIFY(writeFileAtomically(ziel, neu));
    QCOMPARE(dateiBytes(ziel), neu);
    const std::string gross(300000, 'x');
    QVERIFY(writeFileAtomically(ziel, gross));
    QCOMPARE(dateiBytes(ziel), gross);
    QVERIFY(writeFileAtomically(ziel, ""));
    QCOMPARE(dateiBytes(ziel), std::optional<std::string>(""));
    QCOMPARE(eintraege(dir.path()), QStringList{u"karte.map"_s});
}

void TestDateien::schreibenScheitert_data() {
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<QString>(
        "grund"); // the reason the user reads: DATEI the target, ORDNER its folder
    QTest::newRow("target is a directory") << u"ordner"_s << u"„DATEI“ ist ein Ordner"_s;
    QTest::newRow("target is a directory, written with a slash")
        << u"ordner/"_s << u"„DATEI“ ist ein Ordner"_s;
    QTest::newRow("folder missing")
        << u"fehlt/karte.map"_s << u"Der Ordner „ORDNER“ existiert nicht"_s;
    QTest::newRow("a file in place of the folder")
        << u"alt.map/karte.map"_s << u"Der Ordner „ORDNER“ existiert nicht"_s;
    QTest::newRow("name too long") << QString(300, u'n') << u"Der Name ist zu lang"_s;
}

// CI runs as root, where permissions never fail: these failures happen for root too.
void TestDateien::schreibenScheitert() {
    QFETCH(QString, ziel);
    QFETCH(QString, grund);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"ordner"_s));
    const QString alt = dir.filePath(u"alt.map"_s);
    QVERIFY(writeFileAtomically(alt, "alt\r\n"));
    const QString pfad = dir.filePath(ziel);
    int fehler = 0;
    QVERIFY(!writeFileAtomically(pfad, "neu\r\n", &fehler));
    QCOMPARE(Schreibfehler_Grund(fehler, pfad),
             QString(grund).replace(u"DATEI"_s, pfad).replace(u"ORDNER"_s, QFileInfo(pfad).path()));
    QCOMPARE(eintraege(dir.path()), (QStringList{u"alt.map"_s, u"ordner"_s}));
    QCOMPARE(eintraege(dir.filePath(u"ordner"_s)), QStringList());
    QCOMPARE(dateiBytes(alt), std::optional<std::string>("alt\r\n"));
}

void TestDateien::schreibenAufKeineDatei_data() {
    QTest::addColumn<QString>("kind");
    for (const char16_t* kind : {u"fifo", u"link to a fifo", u"socket",
                                 u"link to a character device", u"link to a folder"})
        QTest::newRow(QString::fromUtf16(kind).toUtf8().constData()) << QString::fromUtf16(kind);
}

// A rename would put a regular file in the place of the node (as root even of /dev/null).
void TestDateien::schreibenAufKeineDatei() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(u"map.txt"_s);
    const QString warum = knotenAnlegen(kind, dir, pfad);
    if (!warum.isEmpty()) QSKIP(qPrintable(warum));
    const QStringList vorher = eintraege(dir.path());
    std::vector<mode_t> arten;
    for (const QString& name : vorher)
        arten.push_back(art(dir.filePath(name)));

    int fehler = 0;
    QVERIFY(!writeFileAtomically(pfad, "neu\r\n", &fehler));
    QCOMPARE(Schreibfehler_Grund(fehler, pfad),
             kind == u"link to a folder"_s
                 ? u"„%1“ ist ein Ordner"_s.arg(pfad)
                 : u"„%1“ ist ein Gerät, eine Pipe oder ein Socket, keine Datei"_s.arg(pfad));
    QCOMPARE(eintraege(dir.path()), vorher);
    for (size_t i = 0; i < arten.size(); ++i)
        QCOMPARE(art(dir.filePath(vorher[static_cast<qsizetype>(i)])), arten[i]);
}

void TestDateien::besitzBleibt_data() {
    QTest::addColumn<bool>("alsRoot");
    QTest::addColumn<uid_t>("besitzer");
    QTest::addColumn<mode_t>("modus");
    QTest::addColumn<bool>("inGruppe");
    QTest::addColumn<uid_t>("besitzerNachher");
    QTest::addColumn<gid_t>("gruppeNachher");
    QTest::newRow("root keeps owner and group")
        << true << uid_t{1234} << mode_t{0640} << false << uid_t{1234} << Gruppe;
    QTest::newRow("a user in the old group keeps the group")
        << false << Benutzer << mode_t{0664} << true << Benutzer << Gruppe;
    QTest::newRow("a user in the old group, another owner's file")
        << false << uid_t{1111} << mode_t{0664} << true << Benutzer << Gruppe;
    QTest::newRow("a user outside the old group gets the own")
        << false << Benutzer << mode_t{0644} << false << Benutzer << gid_t{Benutzer};
}

// A replacing save keeps the old file's owner and group where the user may set them, and its
// permission bits.
void TestDateien::besitzBleibt() {
    QFETCH(bool, alsRoot);
    QFETCH(uid_t, besitzer);
    QFETCH(mode_t, modus);
    QFETCH(bool, inGruppe);
    QFETCH(uid_t, besitzerNachher);
    QFETCH(gid_t, gruppeNachher);
    if (::geteuid() != 0)
        QSKIP("setting another owner, and acting as a test user in a child, needs root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(u"map.txt"_s);
    QVERIFY(writeFileAtomically(pfad, "alt\r\n"));
    QCOMPARE(::chown(lokal(pfad).constData(), besitzer, Gruppe), 0);
    QCOMPARE(::chmod(lokal(pfad).constData(), modus), 0);
    QCOMPARE(::chown(lokal(dir.path()).constData(), Benutzer, Benutzer), 0);

    const auto speichern = [&pfad] { return writeFileAtomically(pfad, "neu\r\n"); };
    if (alsRoot) {
        QVERIFY(speichern());
    } else {
        const std::vector<gid_t> gruppen =
            inGruppe ? std::vector<gid_t>{Gruppe} : std::vector<gid_t>{};
        const int status = imKind([&gruppen] { return alsBenutzer(gruppen); }, speichern);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the save as the test user failed");
    }
    QCOMPARE(dateiBytes(pfad), std::optional<std::string>("neu\r\n"));
    const struct stat neu = statVon(pfad);
    QCOMPARE(neu.st_uid, besitzerNachher);
    QCOMPARE(neu.st_gid, gruppeNachher);
    QCOMPARE(neu.st_mode & 07777, modus);
    QCOMPARE(eintraege(dir.path()), QStringList{u"map.txt"_s});
}

void TestDateien::langeNamen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ersetzen");
    QTest::newRow("255 bytes, a new file") << QString(255, u'k') << false;
    QTest::newRow("249 bytes, over an old file") << QString(249, u'k') << true;
    QTest::newRow("255 bytes, over an old file") << QString(255, u'k') << true;
    // 254 bytes of two-byte letters and one more: the cut must not split a letter.
    QTest::newRow("255 bytes of UTF-8, over an old file") << QString(127, u'ä') + u'k' << true;
}

// Every name the file system takes can be saved, and saved over.
void TestDateien::langeNamen() {
    QFETCH(QString, name);
    QFETCH(bool, ersetzen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(name);
    if (ersetzen) {
        QFile alt(pfad);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        QCOMPARE(alt.write("alt"), 3);
    }
    QVERIFY(writeFileAtomically(pfad, "neu\r\n"));
    QCOMPARE(dateiBytes(pfad), std::optional<std::string>("neu\r\n"));
    QCOMPARE(eintraege(dir.path()), QStringList{name});
}

// A name that is no UTF-8 (a Latin-1 letter from an unpacked zip) is read and written as its
// bytes, also through a link whose target is such a name; a QString would have decoded the byte.
void TestDateien::namenAlsBytes() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray ordner = lokal(dir.path()) + '/';
    const QByteArray karte = ordner + "k\xE4rte.map";
    QVERIFY(writeFileAtomically(karte, "alt\r\n"));
    QCOMPARE(Alles_Einlesen(karte), std::optional<std::string>("alt\r\n"));
    QCOMPARE(::symlink("k\xE4rte.map", (ordner + "l\xFCnk.map").constData()), 0);
    QVERIFY(writeFileAtomically(ordner + "l\xFCnk.map", "neu\r\n"));
    QCOMPARE(Alles_Einlesen(karte), std::optional<std::string>("neu\r\n"));
    QCOMPARE(Alles_Einlesen(ordner + "l\xFCnk.map"), std::optional<std::string>("neu\r\n"));
    struct stat info {};
    QCOMPARE(::lstat((ordner + "l\xFCnk.map").constData(), &info), 0);
    QVERIFY(S_ISLNK(info.st_mode));
    // QDir leaves out the names it cannot decode.
    const auto alle = std::filesystem::directory_iterator(ordner.toStdString());
    QCOMPARE(std::distance(begin(alle), end(alle)), 2);
    int fehler = 0;
    QVERIFY(!writeFileAtomically(ordner + "f\xE4hlt/karte.map", "x", &fehler));
    QCOMPARE(fehler, ENOENT);
}

void TestDateien::ordnerSync_data() {
    QTest::addColumn<bool>("toeten");
    QTest::newRow("killed at the folder's sync") << true;
    QTest::newRow("the folder's sync fails") << false;
}

// The folder is synced after the rename; a failure of that sync does not fail the save.
void TestDateien::ordnerSync() {
    QFETCH(bool, toeten);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(u"map.txt"_s);
    QVERIFY(writeFileAtomically(pfad, "alt\r\n"));
    const int status = imKind(
        [toeten] {
            return filtern({{SYS_fsync, toeten}});
        },
        [&pfad] { return writeFileAtomically(pfad, "neu\r\n"); });
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) QSKIP("no seccomp filter can be set here");
    if (toeten)
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS, "the folder was not synced");
    else
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the save failed");
    // Killed at the folder's sync, the rename is already done.
    QCOMPARE(dateiBytes(pfad), std::optional<std::string>("neu\r\n"));
    QCOMPARE(eintraege(dir.path()), QStringList{u"map.txt"_s});
}

void TestDateien::abgebrochen_data() {
    QTest::addColumn<bool>("tmpfile");
    QTest::addColumn<bool>("beimUmbenennen");
    QTest::addColumn<bool>("alsBenutzer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bleibtLiegen");
    const QString karte = u"karte.txt"_s;
    QTest::newRow("unnamed, killed while syncing") << true << false << false << karte << false;
    QTest::newRow("unnamed, killed at the rename") << true << true << false << karte << true;
    QTest::newRow("unnamed, a plain user, killed at the rename")
        << true << true << true << karte << true;
    QTest::newRow("no O_TMPFILE, killed while syncing") << false << false << false << karte << true;
    QTest::newRow("no O_TMPFILE, killed at the rename") << false << true << false << karte << true;
    QTest::newRow("no O_TMPFILE, a 255-byte UTF-8 name")
        << false << true << false << QString(127, u'ö') + u'k' << true;
}

// A save killed midway leaves the old file; what it leaves beside it says what it is and whose.
void TestDateien::abgebrochen() {
    QFETCH(bool, tmpfile);
    QFETCH(bool, beimUmbenennen);
    QFETCH(bool, alsBenutzer);
    QFETCH(QString, name);
    QFETCH(bool, bleibtLiegen);
    if (alsBenutzer && ::geteuid() != 0) QSKIP("acting as a test user in a child needs root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(name);
    QVERIFY(writeFileAtomically(pfad, "alt\r\n"));
    if (alsBenutzer) {
        QCOMPARE(::chown(lokal(dir.path()).constData(), Benutzer, Benutzer), 0);
        QCOMPARE(::chown(lokal(pfad).constData(), Benutzer, Benutzer), 0);
    }
    std::vector<Regel> regeln =
        beimUmbenennen ? BeimUmbenennen : std::vector<Regel>{{SYS_fdatasync, true}};
    if (!tmpfile) regeln.push_back({SYS_openat, false, true});
    const std::string neu(100000, 'n');
    const int status =
        imKind([&] { return (!alsBenutzer || ::alsBenutzer({})) && filtern(regeln); },
               [&] { return writeFileAtomically(pfad, neu); });
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) QSKIP("no seccomp filter can be set here");
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS, "the save was not killed");

    QCOMPARE(dateiBytes(pfad), std::optional<std::string>("alt\r\n"));
    QStringList uebrig = eintraege(dir.path());
    QVERIFY(uebrig.removeOne(name));
    if (!bleibtLiegen) {
        QCOMPARE(uebrig, QStringList());
        return;
    }
    QCOMPARE(uebrig.size(), 1);
    const QString temp = uebrig.front();
    QCOMPARE(dateiBytes(dir.filePath(temp)), neu);
    // The map's name, shortened where the whole would not fit, and what the file is.
    const QRegularExpressionMatch treffer =
        QRegularExpression(u"^(.+)\\.kwelmor-save-[A-Za-z0-9]{6}$"_s).match(temp);
    QVERIFY2(treffer.hasMatch(), qPrintable(temp));
    if (lokal(name).size() < 200) {
        QCOMPARE(treffer.captured(1), name);
    } else {
        QVERIFY(name.startsWith(treffer.captured(1)) && treffer.captured(1).size() >= 100);
        QVERIFY(lokal(temp).size() <= 255);
    }
}

void TestDateien::volleFestplatte_data() {
    QTest::addColumn<bool>("voll");
    QTest::addColumn<int>("groesse");
    // One write far beyond the free space, and a small one that only fails when flushed.
    QTest::newRow("large write") << false << (1 << 20);
    QTest::newRow("small write onto a full disk") << true << 100;
}

void TestDateien::volleFestplatte() {
    QFETCH(bool, voll);
    QFETCH(int, groesse);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray mountpunkt = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountpunkt.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(u"a small tmpfs cannot be mounted here ("_s +
                         QString::fromLocal8Bit(std::strerror(errno)) +
                         u"); mounting needs root"_s));
    const auto aushaengen = qScopeGuard([&] { ::umount(mountpunkt.constData()); });

    const QString ziel = dir.filePath(u"karte.map"_s);
    const std::string alt = "1\r\n1,0,500,100,10,100,10,,,start,\r\nhg\r\n";
    QVERIFY(writeFileAtomically(ziel, alt));
    QStringList erwartet{u"karte.map"_s};
    if (voll) {
        QFile fuellung(dir.filePath(u"fuellung"_s));
        QVERIFY(fuellung.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (fuellung.write(block) == block.size() && fuellung.flush()) {
        }
        fuellung.close();
        erwartet.prepend(u"fuellung"_s);
    }
    int fehler = 0;
    QVERIFY(!writeFileAtomically(ziel, std::string(size_t(groesse), 'n'), &fehler));
    QCOMPARE(Schreibfehler_Grund(fehler, ziel), u"Der Datenträger ist voll"_s);
    QCOMPARE(dateiBytes(ziel), alt);
    QCOMPARE(eintraege(dir.path()), erwartet);
}

void TestDateien::stueckweise_data() {
    QTest::addColumn<bool>("tmpfile");
    QTest::addColumn<bool>("gelingt");
    QTest::newRow("unnamed, made whole") << true << true;
    QTest::newRow("unnamed, fails after pieces went out") << true << false;
    QTest::newRow("no O_TMPFILE, made whole") << false << true;
    QTest::newRow("no O_TMPFILE, fails after pieces went out") << false << false;
}

// Bytes made while they are written: several megabytes in pieces, so that the disk has been set
// to work on some. When the making fails after that, the old file stays and nothing lies beside
// it.
void TestDateien::stueckweise() {
    QFETCH(bool, tmpfile);
    QFETCH(bool, gelingt);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(u"karte.txt"_s);
    QVERIFY(writeFileAtomically(pfad, "alt\r\n"));
    std::string erwartet;
    for (char c = 'a'; c < 'f'; ++c)
        erwartet += std::string(size_t(700000), c);
    int fehler = 0;
    const auto speichern = [&] {
        return writeFileAtomically(
            pfad,
            [&](const std::function<bool(std::string_view)>& schreiben) {
                for (size_t von = 0; von < erwartet.size(); von += 700000)
                    if (!schreiben(std::string_view(erwartet).substr(von, 700000))) return false;
                return gelingt;
            },
            &fehler);
    };
    if (tmpfile) {
        QCOMPARE(speichern(), gelingt);
        // A maker that gives up is no failure of the disk.
        QCOMPARE(fehler, gelingt ? 0 : InhaltAbgelehnt);
    } else {
        const int status = imKind(
            [] {
                return filtern({{SYS_openat, false, true}});
            },
            [&] { return speichern() == gelingt; });
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
            QSKIP("no seccomp filter can be set here");
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the save answered wrongly");
    }
    QCOMPARE(dateiBytes(pfad), gelingt ? erwartet : std::string("alt\r\n"));
    QCOMPARE(eintraege(dir.path()), QStringList{u"karte.txt"_s});
}

void TestDateien::win1252() {
    const std::string bytes = alleBytes();
    const QString text = ausWin1252(bytes);
    QCOMPARE(text.size(), 256);
    QCOMPARE(zuWin1252(text), bytes);
    QCOMPARE(ausWin1252("\x80\x81\x8D\x8F\x90\x9D\x9F"), u"€\u0081\u008D\u008F\u0090\u009DŸ"_s);
    QCOMPARE(zuWin1252(u"ä ö ü ß €"_s), std::optional<std::string>("\xE4 \xF6 \xFC \xDF \x80"));
    QCOMPARE(zuWin1252(u"\u0080"_s), std::nullopt); // the C1 character whose byte is the euro
    QCOMPARE(zuWin1252(u"a\u03A9"_s), std::nullopt);
    QCOMPARE(zuWin1252(u"🙂"_s), std::nullopt);
    // Exactly 256 characters have a byte, and inWin1252 agrees with the conversion.
    int mitByte = 0;
    for (int u = 0; u <= 0xFFFF; ++u) {
        const bool darin = inWin1252(QChar(char16_t(u)));
        QCOMPARE(darin, zuWin1252(QString(QChar(char16_t(u)))).has_value());
        mitByte += darin;
    }
    QCOMPARE(mitByte, 256);
    QCOMPARE(ausUtf8(Typ_Beschriftung(14)), u"14-offene Tür"_s);
    QCOMPARE(ausUtf8(Typ_Beschriftung(std::string_view("\xFC"))), u"ü-unbekannt"_s);
}

// A map grown object by object to the largest size takes blocks of every size, small ones from
// the free store and large ones mapped in large pages, each given back where it came from; its
// records are the same read into a new map and into a copy's records.
void TestDateien::grosseSeiten() {
    MapObjekte objekte = Leere_Map();
    for (int i = 1; i <= MaxObjekte; ++i)
        Objekt_Erstellen(objekte, 1 + i % AnzahlTypen, static_cast<int16_t>(i));
    QVERIFY(Objekte_Ordnen(objekte));
    const std::optional<std::string> bytes = Map_Schreiben(objekte, "hg");
    QVERIFY(bytes);
    MapInhalt karte{objekte, {}};
    Objekt_Loeschen(karte.Objekte, 1);
    QVERIFY(Map_Lesen(*bytes, karte));
    const std::optional<MapInhalt> neu = Map_Lesen(*bytes);
    QVERIFY(neu);
    QVERIFY(karte.Objekte == neu->Objekte);
    QCOMPARE(Map_Schreiben(karte.Objekte, "hg"), bytes);
}

QTEST_APPLESS_MAIN(TestDateien)
#include "test_dateien.moc"
