// SPDX-License-Identifier: MIT
// The real window on generated maps of 1 000, 10 000 and 32 766 objects: each action a designer
// takes, from the user's event to the end of the paint that follows it, as median and minimum
// over 21 repetitions after one more to warm up; then the peak resident memory. Run by hand (the
// bench preset):
//   bench_fenster           paints what the action left to repaint, as the event loop would
//   bench_fenster --ganz    repaints the whole window after every action instead
//   bench_fenster 32766     only the maps of the sizes given
//   bench_fenster --nur="drag step" --wiederholungen=500
//                           only the actions whose name holds the text, as often as given (to
//                           profile one action)
//   bench_fenster --map=map.txt
//                           writes the map of 32 766 objects the actions run on, to profile
//   bench_fenster --einmal-laden=map.txt
//                           one "Map Laden" of that map in this fresh process
// At 32 766 objects it also measures: the first load in a fresh process, a dense map (every box
// in view), a map of 200-character fields, 300 "-->" in a row, the peak memory of the editor
// alone in a process of its own, and beside each save the floor of the same bytes written
// plainly (write, fdatasync, rename) in the same run. At every size it measures the undo and the
// redo of each kind of step and the heap that one "Ordnen" keeps in the history.
#include "Dokument.h"
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "MapDatei.h"
#include "Seitenspeicher.h"
#include "Typkatalog.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

int wiederholungen = 21;
bool ganzesFenster = false;
QString nur;     // only the actions whose name holds this text
int groesse = 0; // the map's object count as generated, for the table

enum class Art {
    Lang,   // X over -30 000..30 000, Y over 0..500, sizes from a few to a few hundred pixels
    Dicht,  // every box inside the view at scroll offset 0
    Felder, // as Lang, with Kapazitaet, Toetlich and Textur 200 characters long
};

// A map of n objects of all nineteen types in shuffled order; each variante is another such map.
QByteArray mapBytes(int n, int variante, Art art = Art::Lang) {
    std::mt19937 zufall(static_cast<unsigned>(n + variante));
    const auto zahl = [&zufall](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(zufall);
    };
    MapObjekte objekte = Leere_Map();
    for (int i = 0; i < n; ++i) {
        const int typ = 1 + i % AnzahlTypen;
        MapObjekt& o = objekte[static_cast<size_t>(*Objekt_Erstellen(objekte, typ, 0))];
        const bool dicht = art == Art::Dicht;
        o.X = std::to_string(dicht ? zahl(0, 450) : zahl(-30000, 30000));
        o.Y = std::to_string(dicht ? zahl(50, 500) : zahl(0, 500));
        const int teilerB = zahl(1, 4);
        const int teilerH = zahl(1, 4);
        o.Width = std::to_string(teilerB * (dicht ? zahl(5, 50) : zahl(5, 300)));
        o.DivWidth = std::to_string(teilerB);
        o.Height = std::to_string(teilerH * (dicht ? zahl(5, 50) : zahl(5, 200)));
        o.DivHeight = std::to_string(teilerH);
        o.Textur += '_' + std::to_string(zahl(0, 99));
        if (art == Art::Felder) {
            for (std::string* feld : {&o.Kapazitaet, &o.Toetlich, &o.Textur}) {
                feld->resize(200);
                for (char& c : *feld)
                    c = static_cast<char>('a' + zahl(0, 25));
            }
        }
    }
    std::shuffle(objekte.begin() + 1, objekte.end(), zufall);
    const std::string bytes = *Map_Schreiben(objekte, "hintergrund_wald");
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The end of the paint that follows an action: posted events and due timers first (Qt's
// deferred relayouts and update requests), then whatever is still marked for repaint, painted
// now. With --ganz the whole window is repainted instead.
void fertigMalen(QWidget& fenster) {
    QCoreApplication::processEvents();
    if (ganzesFenster) {
        fenster.repaint();
        return;
    }
    QEvent anfrage(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&fenster, &anfrage);
}

struct Ergebnis {
    std::string aktion;
    int n;
    double median;
    double minimum;
    double p95;
};
std::vector<Ergebnis> ergebnisse;

Ergebnis auswerten(std::string aktion, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t p95 = std::min(ms.size() - 1, (ms.size() * 95 + 99) / 100 - 1);
    return {std::move(aktion), groesse, ms[ms.size() / 2], ms.front(), ms[p95]};
}

// vorher(r) prepares repetition r without being timed; tat(r) is the user's event. The first
// round only warms up.
void messen(frmMain& fenster, const std::string& aktion, const std::function<void(int)>& vorher,
            const std::function<void(int)>& tat, int anzahl = wiederholungen) {
    if (!QString::fromStdString(aktion).contains(nur)) return;
    std::vector<double> ms;
    for (int r = 0; r <= anzahl; ++r) {
        if (vorher) vorher(r);
        fertigMalen(fenster);
        const auto anfang = std::chrono::steady_clock::now();
        tat(r);
        fertigMalen(fenster);
        const auto ende = std::chrono::steady_clock::now();
        if (r > 0) ms.push_back(std::chrono::duration<double, std::milli>(ende - anfang).count());
    }
    ergebnisse.push_back(auswerten(aktion, std::move(ms)));
}

// The floor of a save: the same bytes written to a new file in the same folder, synced and
// renamed over the target, with nothing else around it.
void bodenMessen(const std::string& aktion, const QString& ziel) {
    if (!QString::fromStdString(aktion).contains(nur)) return;
    QFile gespeichert(ziel);
    if (!gespeichert.open(QIODevice::ReadOnly)) std::exit(1);
    const QByteArray bytes = gespeichert.readAll();
    const QByteArray pfad = QFile::encodeName(ziel);
    const QByteArray neu = pfad + ".boden";
    std::vector<double> ms;
    for (int r = 0; r <= wiederholungen; ++r) {
        const auto anfang = std::chrono::steady_clock::now();
        const int fd = ::open(neu.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) std::exit(1);
        for (qsizetype fertig = 0; fertig < bytes.size();) {
            const ssize_t n =
                ::write(fd, bytes.constData() + fertig, static_cast<size_t>(bytes.size() - fertig));
            if (n <= 0) std::exit(1);
            fertig += n;
        }
        if (::fdatasync(fd) != 0 || ::close(fd) != 0) std::exit(1);
        if (::rename(neu.constData(), pfad.constData()) != 0) std::exit(1);
        const auto ende = std::chrono::steady_clock::now();
        if (r > 0) ms.push_back(std::chrono::duration<double, std::milli>(ende - anfang).count());
    }
    ergebnisse.push_back(auswerten(aktion, std::move(ms)));
}

// The middle of a box that a press there hits, in the canvas widget's coordinates; the first
// such box of the view at the present scroll offset.
QPoint getroffenerKasten(const frmMain& f) {
    const QPoint rand = f.picMain->contentsRect().topLeft();
    for (size_t i = 1; i < f.picMain->pic1.size(); ++i) {
        const Kasten& k = f.picMain->pic1[i];
        const QPoint mitte = kastenMitte(f, i) - rand;
        if (k.Width < 4 || k.Height < 4 || mitte.x() < 20 || mitte.x() > 480 || mitte.y() < 20 ||
            mitte.y() > 480)
            continue;
        if (Kasten_Bei(f.picMain->pic1, mitte) == static_cast<int16_t>(i)) return rand + mitte;
    }
    std::fprintf(stderr, "no box in view\n");
    std::exit(1);
}

// The middle of a scroll bar's slider, and a press, move or release of the left button there.
QPoint schieberMitte(const QScrollBar& balken) {
    QStyleOptionSlider option;
    option.initFrom(&balken);
    option.orientation = balken.orientation();
    option.minimum = balken.minimum();
    option.maximum = balken.maximum();
    option.sliderPosition = balken.sliderPosition();
    option.sliderValue = balken.value();
    option.singleStep = balken.singleStep();
    option.pageStep = balken.pageStep();
    option.upsideDown = balken.invertedAppearance();
    return balken.style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &balken)
        .center();
}

void schieben(QScrollBar& balken, QEvent::Type art, QPoint punkt) {
    const Qt::MouseButtons gehalten =
        art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(art, QPointF(punkt), QPointF(balken.mapToGlobal(punkt)),
                  art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, gehalten,
                  Qt::NoModifier);
    QApplication::sendEvent(&balken, &e);
}

QLineEdit* box(frmMain& f, const char16_t* name) {
    return f.findChild<QLineEdit*>(QString::fromUtf16(name));
}

long spitzeKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind("VmHWM:", 0) == 0) return std::stol(zeile.substr(6));
    return -1;
}

// Undo and then redo of the step that machen makes, each from the key (pressed in fokus) to the
// end of the paint; between the repetitions the other of the two is done untimed.
void rueckgaengigUndWieder(frmMain& f, const std::string& schritt, QWidget* fokus,
                           const std::function<void()>& machen) {
    const std::string zurueck = "undo of " + schritt;
    const std::string wieder = "redo of " + schritt;
    if (!QString::fromStdString(zurueck).contains(nur) &&
        !QString::fromStdString(wieder).contains(nur))
        return;
    machen();
    if (!f.verlauf.canUndo()) {
        std::fprintf(stderr, "%s made no step\n", schritt.c_str());
        std::exit(1);
    }
    fokus->setFocus();
    const auto taste = [fokus](QKeyCombination t) {
        QTest::keyClick(fokus, t.key(), t.keyboardModifiers());
    };
    messen(
        f, zurueck,
        [&f](int r) {
            if (r > 0) f.verlauf.redo();
        },
        [&](int) { taste(Qt::CTRL | Qt::Key_Z); });
    messen(
        f, wieder, [&f](int) { f.verlauf.undo(); }, [&](int) { taste(Qt::CTRL | Qt::Key_Y); });
}

// What the history keeps of one "Ordnen", by map size.
struct Schrittspeicher {
    int n;
    size_t bytes;
};
std::vector<Schrittspeicher> speicherProSchritt;

// maps are two different maps of one size; the open dialog answers with zuOeffnen.
void alleAktionen(frmMain& f, const std::array<QString, 2>& maps, QString& zuOeffnen,
                  const QString& gespeichert) {
    const auto laden = [&f, &maps] {
        if (!f.Map_Laden(maps[0])) std::exit(1);
    };
    const QPoint Ruhe(700, 650);

    // Each load replaces the other map: every box, every row and the panel change.
    messen(
        f, "\"Map Laden\"", [&](int r) { zuOeffnen = maps[static_cast<size_t>(r % 2)]; },
        [&f](int) { QTest::mouseClick(f.cmdLaden, Qt::LeftButton); });
    messen(
        f, "\"Map Speichern\"", [&](int) { laden(); },
        [&f](int) { QTest::mouseClick(f.cmdSpeichern, Qt::LeftButton); });
    bodenMessen("\"Map Speichern\" floor: write, fdatasync, rename", gespeichert);
    laden();

    // Rows 3 and 4 in turn: each click finds the panel showing the other object.
    messen(f, "click on an entry, panel showing another object", nullptr,
           [&f](int r) { eintragKlicken(f, 3 + r % 2); });
    messen(
        f, "keystroke in txtTextur",
        [&f](int r) {
            if (r == 0) eintragKlicken(f, 5);
        },
        [&f](int r) {
            QTest::keyClick(box(f, u"txtTextur"), r % 2 ? Qt::Key_Backspace : Qt::Key_A);
        });
    messen(
        f, "keystroke in txtX",
        [&f](int r) {
            if (r == 0) eintragKlicken(f, 5);
        },
        [&f](int r) { QTest::keyClick(box(f, u"txtX"), r % 2 ? Qt::Key_Backspace : Qt::Key_1); });

    // A drag one pixel right and back, step by step; then drags released one by one.
    QPoint start;
    messen(
        f, "drag step",
        [&](int r) {
            if (r > 0) return;
            start = getroffenerKasten(f);
            bewegen(f, start, Ruhe, Qt::NoButton);
            QTest::mousePress(f.picMain, Qt::LeftButton, {}, start);
        },
        [&](int r) {
            const QPoint weg(r % 2 ? 0 : 1, 0);
            bewegen(f, start + weg, Ruhe + weg, Qt::LeftButton);
        });
    QTest::mouseRelease(f.picMain, Qt::LeftButton, {}, start);
    messen(
        f, "release after a drag",
        [&](int r) {
            const QPoint weg(r % 2 ? -1 : 1, 0);
            start = getroffenerKasten(f);
            bewegen(f, start, Ruhe, Qt::NoButton);
            QTest::mousePress(f.picMain, Qt::LeftButton, {}, start);
            bewegen(f, start + weg, Ruhe + weg, Qt::LeftButton);
            start += weg;
        },
        [&](int) { QTest::mouseRelease(f.picMain, Qt::LeftButton, {}, start); });

    // Deleting first makes room for "Erstellen" on the full map.
    messen(
        f, "delete (Yes) of the first object", [&f](int) { f.lst1->scrollToTop(); },
        [&f](int) { eintragDoppelklicken(f, 0); });
    messen(
        f, "delete (Yes) of the last object", [&f](int) { f.lst1->scrollToBottom(); },
        [&f](int) { eintragDoppelklicken(f, f.lst1->model()->rowCount() - 1); });
    messen(f, "\"Erstellen\"", nullptr, [&f](int) { QTest::mouseClick(f.cmdNeu, Qt::LeftButton); });
    laden();

    messen(
        f, "\"nach unten\"",
        [&f](int r) {
            if (r == 0) eintragKlicken(f, 2);
        },
        [&f](int) { QTest::mouseClick(f.cmdUnten, Qt::LeftButton); });
    messen(
        f, "\"Ordnen\"", [&](int) { laden(); },
        [&f](int) { QTest::mouseClick(f.cmdOrdnen, Qt::LeftButton); });

    // Undo and redo of each kind of step, the key pressed where the designer would have the focus.
    rueckgaengigUndWieder(f, "\"Ordnen\"", f.lst1, [&] {
        laden();
        QTest::mouseClick(f.cmdOrdnen, Qt::LeftButton);
    });
    rueckgaengigUndWieder(f, "a delete of the first object", f.lst1, [&] {
        laden();
        f.lst1->scrollToTop();
        eintragDoppelklicken(f, 0);
    });
    rueckgaengigUndWieder(f, "\"Erstellen\"", f.lst1, [&] {
        // A delete makes room on the full map.
        laden();
        f.lst1->scrollToTop();
        eintragDoppelklicken(f, 0);
        QTest::mouseClick(f.cmdNeu, Qt::LeftButton);
    });
    rueckgaengigUndWieder(f, "a drag", f.lst1, [&] {
        laden();
        start = getroffenerKasten(f);
        bewegen(f, start, Ruhe, Qt::NoButton);
        QTest::mousePress(f.picMain, Qt::LeftButton, {}, start);
        for (int schritt = 1; schritt <= 10; ++schritt)
            bewegen(f, start + QPoint(schritt, schritt), Ruhe + QPoint(schritt, schritt),
                    Qt::LeftButton);
        QTest::mouseRelease(f.picMain, Qt::LeftButton, {}, start + QPoint(10, 10));
    });
    rueckgaengigUndWieder(f, "a property edit (keys in txtTextur)", box(f, u"txtTextur"), [&] {
        laden();
        eintragKlicken(f, 5);
        QTest::keyClicks(box(f, u"txtTextur"), u"_neu"_s);
    });
    if (QStringLiteral("memory of one \"Ordnen\" step").contains(nur)) {
        laden();
        QTest::mouseClick(f.cmdOrdnen, Qt::LeftButton);
        // Small blocks and those the allocator maps on their own.
        const auto belegt = [] {
            const struct mallinfo2 info = mallinfo2();
            return info.uordblks + info.hblkhd;
        };
        const size_t mitSchritt = belegt();
        f.verlauf.clear();
        speicherProSchritt.push_back({groesse, mitSchritt - belegt()});
    }
    laden();

    // Paging and dragging through rows that no action has shown before: the list starts at a
    // place no earlier row touched, and every step brings a screenful of new rows.
    messen(
        f, "PageDown into new rows",
        [&f](int r) {
            if (r > 0) return;
            f.lst1->setFocus();
            f.Listenposition_Setzen(f.lst1->model()->rowCount() / 5);
        },
        [&f](int) { QTest::keyClick(f.lst1, Qt::Key_PageDown); });
    QScrollBar* balken = f.lst1->verticalScrollBar();
    QPoint griff;
    messen(
        f, "scroll bar drag into new rows",
        [&](int r) {
            if (r > 0) return;
            balken->setValue(balken->maximum() / 2);
            fertigMalen(f);
            griff = schieberMitte(*balken);
            schieben(*balken, QEvent::MouseButtonPress, griff);
        },
        [&](int r) { schieben(*balken, QEvent::MouseMove, griff + QPoint(0, r + 1)); });
    schieben(*balken, QEvent::MouseButtonRelease, griff + QPoint(0, wiederholungen + 1));
    laden();

    messen(f, "\"-->\"", nullptr, [&f](int) { QTest::mouseClick(f.Command2, Qt::LeftButton); });
    if (groesse == MaxObjekte)
        messen(
            f, "\"-->\", 300 in a row", nullptr,
            [&f](int) { QTest::mouseClick(f.Command2, Qt::LeftButton); }, 300);
    messen(
        f, "\"Springe zu :\"",
        [&f](int r) { f.txtTo->setText(QString::number(r % 2 ? -12000 : 15000)); },
        [&f](int) { QTest::mouseClick(f.cmdjump, Qt::LeftButton); });
}

// One long text in the panel: a map of two objects, the first with a Textur of the given length
// in MiB; each repetition shows it, after the panel showed the other object.
void langerText(frmMain& f, const QString& pfad, int megabytes, const char* aktion) {
    MapObjekte objekte = Leere_Map();
    Objekt_Erstellen(objekte, 1, 0);
    Objekt_Erstellen(objekte, 1, 0);
    objekte[1].Textur.assign(static_cast<size_t>(megabytes) << 20, 't');
    const std::string bytes = *Map_Schreiben(objekte, "hintergrund_wald");
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !datei.flush() || !f.Map_Laden(pfad))
        std::exit(1);
    groesse = 2;
    messen(
        f, aktion, [&f](int) { eintragKlicken(f, 1); }, [&f](int) { eintragKlicken(f, 0); });
}

// Loads that can only fail, of files far larger than any map: each repetition is a click on
// "Map Laden" that keeps the open map. The files' rest is a hole, NUL bytes that no disk holds.
void scheiterndeLadungen(frmMain& f, const QTemporaryDir& ordner, QString& zuOeffnen) {
    struct Fall {
        const char* aktion;
        QByteArray anfang;
        qint64 groesse;
    };
    const Fall faelle[] = {
        {"\"Map Laden\" of 1 GiB of NUL bytes (refused)", {}, qint64{1} << 30},
        {"\"Map Laden\" of an 80 MB Textur (refused)", "1\r\n1,0,500,100,10,100,10,,,", 80'000'000},
        {"\"Map Laden\" of a 100 MB background name (refused)", "0\r\nhg", 100'000'000},
    };
    const int vorher = Anzahl(f.Objekte);
    for (const Fall& fall : faelle) {
        const QString pfad = ordner.filePath(u"unlesbar.txt"_s);
        QFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(fall.anfang) != fall.anfang.size() ||
            !datei.resize(fall.groesse))
            std::exit(1);
        datei.close();
        zuOeffnen = pfad;
        messen(f, fall.aktion, nullptr,
               [&f](int) { QTest::mouseClick(f.cmdLaden, Qt::LeftButton); });
        if (Anzahl(f.Objekte) != vorher) std::exit(1);
    }
}

// A paste of 100 MB into the panel's Textur: refused whole, the box as it was.
void langesEinfuegen(frmMain& f) {
    if (Anzahl(f.Objekte) == 0) std::exit(1);
    f.Objekt_Waehlen(1);
    QLineEdit* textur = box(f, u"txtTextur");
    const QString vorher = textur->text();
    QGuiApplication::clipboard()->setText(QString(100'000'000, u't'));
    textur->setFocus();
    messen(f, "a paste of 100 MB into txtTextur (refused)", nullptr,
           [textur](int) { QTest::keyClick(textur, Qt::Key_V, Qt::ControlModifier); });
    if (textur->text() != vorher) std::exit(1);
    QGuiApplication::clipboard()->clear();
}

bool mapSchreiben(const QString& pfad, const QByteArray& bytes) {
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size();
}

// A process of its own: the window alone, one "Map Laden" of the map at pfad (then one
// "Map Speichern" when speichern is given), timed from the click to the end of the paint. Prints
// the load's milliseconds and the peak resident memory in KiB.
int einmalLaden(const QString& pfad, const QString& speichern) {
    frmMain fenster;
    fenster.dialoge.Datei_Oeffnen = [&pfad](QWidget*) { return std::optional<QString>(pfad); };
    fenster.dialoge.Datei_Speichern = [&speichern](QWidget*) {
        return std::optional<QString>(speichern);
    };
    if (!zeigen(fenster)) return 1;
    fertigMalen(fenster);
    const auto anfang = std::chrono::steady_clock::now();
    QTest::mouseClick(fenster.cmdLaden, Qt::LeftButton);
    fertigMalen(fenster);
    const auto ende = std::chrono::steady_clock::now();
    if (Anzahl(fenster.Objekte) == 0) return 1;
    if (!speichern.isEmpty()) {
        QTest::mouseClick(fenster.cmdSpeichern, Qt::LeftButton);
        fertigMalen(fenster);
    }
    std::printf("%.3f %ld\n", std::chrono::duration<double, std::milli>(ende - anfang).count(),
                spitzeKiB());
    return 0;
}

// Runs einmalLaden in fresh processes: the load's milliseconds of each, and the largest peak.
std::pair<std::vector<double>, long> frischLaden(const QString& pfad, const QString& speichern,
                                                 int anzahl) {
    std::vector<double> ms;
    long spitze = 0;
    for (int r = 0; r < anzahl; ++r) {
        QProcess prozess;
        QStringList argumente{u"--einmal-laden="_s + pfad};
        if (!speichern.isEmpty()) argumente << u"--speichern="_s + speichern;
        prozess.start(QCoreApplication::applicationFilePath(), argumente);
        if (!prozess.waitForFinished(60000) || prozess.exitCode() != 0) std::exit(1);
        const QList<QByteArray> werte = prozess.readAllStandardOutput().trimmed().split(' ');
        if (werte.size() != 2) std::exit(1);
        ms.push_back(werte[0].toDouble());
        spitze = std::max(spitze, werte[1].toLong());
    }
    return {ms, spitze};
}

struct Spitze {
    std::string was;
    long kib;
};
std::vector<Spitze> spitzen;

// Two maps of the largest size and this kind, written into ordner, for loads that alternate.
std::array<QString, 2> zweiMaps(const QTemporaryDir& ordner, const QString& name, Art art) {
    std::array<QString, 2> pfade;
    for (int v = 0; v < 2; ++v) {
        pfade[static_cast<size_t>(v)] = ordner.filePath(u"%1_%2.txt"_s.arg(name).arg(v));
        if (!mapSchreiben(pfade[static_cast<size_t>(v)], mapBytes(MaxObjekte, v, art)))
            std::exit(1);
    }
    return pfade;
}

// The cases beyond the everyday actions, at the largest map.
void weitereFaelle(frmMain& f, const QTemporaryDir& ordner, const QString& map, QString& zuOeffnen,
                   const QString& gespeichert) {
    groesse = MaxObjekte;
    if (QStringLiteral("first \"Map Laden\" in a fresh process").contains(nur)) {
        auto [ms, spitze] = frischLaden(map, {}, std::max(5, wiederholungen / 2));
        ergebnisse.push_back(auswerten("first \"Map Laden\" in a fresh process", ms));
        spitzen.push_back({"the bench's map, editor alone, after one load", spitze});
    }

    const std::array<QString, 2> dicht = zweiMaps(ordner, u"dicht"_s, Art::Dicht);
    messen(
        f, "dense map (every box in view): \"Map Laden\" and its paint",
        [&](int r) { zuOeffnen = dicht[static_cast<size_t>(r % 2)]; },
        [&f](int) { QTest::mouseClick(f.cmdLaden, Qt::LeftButton); });

    const std::array<QString, 2> felder = zweiMaps(ordner, u"felder"_s, Art::Felder);
    messen(
        f, "200-character fields: \"Map Laden\"",
        [&](int r) { zuOeffnen = felder[static_cast<size_t>(r % 2)]; },
        [&f](int) { QTest::mouseClick(f.cmdLaden, Qt::LeftButton); });
    messen(
        f, "200-character fields: \"Map Speichern\"",
        [&](int) {
            zuOeffnen = felder[0];
            QTest::mouseClick(f.cmdLaden, Qt::LeftButton);
        },
        [&f](int) { QTest::mouseClick(f.cmdSpeichern, Qt::LeftButton); });
    bodenMessen("200-character fields: \"Map Speichern\" floor", gespeichert);
    if (QStringLiteral("200-character fields: peak memory").contains(nur)) {
        const long spitze =
            frischLaden(felder[0], ordner.filePath(u"felder_gespeichert.txt"_s), 1).second;
        spitzen.push_back({"200-character fields, editor alone, after a load and a save", spitze});
    }
}

} // namespace

int main(int argc, char** argv) {
    // The memory the editor's own main sets up first, so that the records are held alike.
    Grosse_Seiten_Nutzen();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString einmal;
    QString speichern;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == u"--ganz"_s) ganzesFenster = true;
        if (argument.startsWith(u"--nur="_s)) nur = argument.mid(6);
        if (argument.startsWith(u"--wiederholungen="_s))
            wiederholungen = std::max(1, argument.mid(17).toInt());
        if (argument.startsWith(u"--einmal-laden="_s)) einmal = argument.mid(15);
        if (argument.startsWith(u"--speichern="_s)) speichern = argument.mid(12);
        if (argument.startsWith(u"--map="_s))
            return mapSchreiben(argument.mid(6), mapBytes(MaxObjekte, 0)) ? 0 : 1;
    }
    if (!einmal.isEmpty()) return einmalLaden(einmal, speichern);

    QTemporaryDir ordner;
    if (!ordner.isValid()) return 1;
    frmMain fenster;
    QString zuOeffnen;
    const QString gespeichert = ordner.filePath(u"gespeichert.txt"_s);
    fenster.dialoge.Datei_Oeffnen = [&zuOeffnen](QWidget*) {
        return std::optional<QString>(zuOeffnen);
    };
    fenster.dialoge.Datei_Speichern = [&gespeichert](QWidget*) {
        return std::optional<QString>(gespeichert);
    };
    fenster.dialoge.Loeschen_Bestaetigen = [](QWidget*) { return true; };
    // The map the benchmark leaves changed is never saved before the next load.
    fenster.dialoge.Speichern_Fragen = [](QWidget*) { return QMessageBox::No; };
    fenster.dialoge.Speichern_Fehlgeschlagen = [](QWidget*, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(1);
    };
    if (!zeigen(fenster)) return 1;

    std::vector<int> groessen;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        if (const int n = argument.toInt(); n > 0 && n <= MaxObjekte) groessen.push_back(n);
    if (groessen.empty()) groessen = {1000, 10000, MaxObjekte};

    long spitze = 0;
    for (const int n : groessen) {
        std::array<QString, 2> maps;
        for (int variante = 0; variante < 2; ++variante) {
            maps[static_cast<size_t>(variante)] =
                ordner.filePath(u"map%1_%2.txt"_s.arg(n).arg(variante));
            if (!mapSchreiben(maps[static_cast<size_t>(variante)], mapBytes(n, variante))) return 1;
        }
        groesse = n;
        std::fprintf(stderr, "N = %d\n", n);
        alleAktionen(fenster, maps, zuOeffnen, gespeichert);
        spitze = spitzeKiB();
        if (n == MaxObjekte) weitereFaelle(fenster, ordner, maps[0], zuOeffnen, gespeichert);
    }

    scheiterndeLadungen(fenster, ordner, zuOeffnen);
    langesEinfuegen(fenster);
    langerText(fenster, ordner.filePath(u"lang.txt"_s), 1,
               "showing a Textur of 1 MiB, the longest a map holds (a click)");

    std::printf("Paint measured: %s\n\n",
                ganzesFenster ? "the whole window (repaint)" : "what the action left to repaint");
    std::printf(
        "| Action | N | median ms | min ms | 95th percentile ms |\n|---|---:|---:|---:|---:|\n");
    for (const Ergebnis& e : ergebnisse)
        std::printf("| %s | %d | %.3f | %.3f | %.3f |\n", e.aktion.c_str(), e.n, e.median,
                    e.minimum, e.p95);
    std::printf("\nPeak resident memory of this process with the largest map loaded: %.1f MB\n",
                static_cast<double>(spitze) / 1024.0);
    for (const Spitze& s : spitzen)
        std::printf("Peak resident memory, %s: %.1f MB\n", s.was.c_str(),
                    static_cast<double>(s.kib) / 1024.0);
    for (const Schrittspeicher& s : speicherProSchritt)
        std::printf("Heap memory of one \"Ordnen\" step in the history, N = %d: %.1f KB\n", s.n,
                    static_cast<double>(s.bytes) / 1024.0);
    return 0;
}
