// SPDX-License-Identifier: MIT
// The window on a real X server without a window manager: what the server holds of its place,
// size, caption and icon, and real pointer input (XTest, through xdotool) reaching the canvas.
// Offscreen hides all of this, so the cases run only on the xcb platform.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "frmMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Runs an X client to its end; its standard output, or nothing when it failed.
std::optional<QString> runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(u' ')
                             << QString::fromLocal8Bit(process.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The whole numbers of the first match of pattern in text, one per capture group.
QList<int> numbersIn(const QString& text, const QString& pattern) {
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    QList<int> numbers;
    for (int i = 1; i <= match.lastCapturedIndex(); ++i)
        numbers << match.captured(i).toInt(nullptr, 0);
    return numbers;
}

// Motif hint bits that Qt's xcb window sets and window managers read.
constexpr int MotifFunctions = 0x1, MotifDecorations = 0x2;
constexpr int FunctionAll = 0x1, FunctionMaximize = 0x10, DecorationAll = 0x1,
              DecorationMaximize = 0x40;

} // namespace

class TestXServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lageUndGroesse();
    void groesseFestOhneMaximieren();
    void titelUndSymbol();
    void echteMausZiehtKasten_data();
    void echteMausZiehtKasten();
    void echterKlickWaehltUndAbwaehlt();

private:
    std::unique_ptr<frmMain> fenster;
    QString xFenster; // the window's X id, as the X clients take it

    std::optional<QString> xprop(const QStringList& properties);
    // Where a point of the canvas's drawing area is on the screen.
    QPoint aufDemBildschirm(QPoint imBild) const;
    bool xdotool(const QStringList& befehle);
};

void TestXServer::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("runs on an X server only (QT_QPA_PLATFORM=xcb, as scripts/run-tests does)");
    QVERIFY2(!QStandardPaths::findExecutable(u"xdotool"_s).isEmpty(), "xdotool is missing");
    QVERIFY2(!QStandardPaths::findExecutable(u"xprop"_s).isEmpty(), "xprop is missing");
}

void TestXServer::init() {
    fenster = std::make_unique<frmMain>();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    xFenster = QString::number(fenster->winId());
}

void TestXServer::cleanup() {
    fenster.reset();
}

std::optional<QString> TestXServer::xprop(const QStringList& properties) {
    return runTool(u"xprop"_s, QStringList{u"-id"_s, xFenster} + properties);
}

QPoint TestXServer::aufDemBildschirm(QPoint imBild) const {
    return fenster->picMain->mapToGlobal(fenster->picMain->contentsRect().topLeft() + imBild);
}

bool TestXServer::xdotool(const QStringList& befehle) {
    return runTool(u"xdotool"_s, befehle).has_value();
}

void TestXServer::lageUndGroesse() {
    // No window manager places or frames it: the server has the window where the program put it.
    const std::optional<QString> geometrie =
        runTool(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, xFenster});
    QVERIFY(geometrie);
    const QList<int> xy = numbersIn(*geometrie, uR"(X=(-?\d+)\s+Y=(-?\d+))"_s);
    const QList<int> groesse = numbersIn(*geometrie, uR"(WIDTH=(\d+)\s+HEIGHT=(\d+))"_s);
    QCOMPARE(xy.size(), 2);
    QCOMPARE(groesse.size(), 2);
    QCOMPARE(QPoint(xy[0], xy[1]), fenster->screen()->availableGeometry().topLeft());
    QCOMPARE(QSize(groesse[0], groesse[1]), QSize(1009, 609));
}

void TestXServer::groesseFestOhneMaximieren() {
    const std::optional<QString> hinweise = xprop({u"WM_NORMAL_HINTS"_s, u"_MOTIF_WM_HINTS"_s});
    QVERIFY(hinweise);
    QCOMPARE(numbersIn(*hinweise, u"program specified minimum size: (\\d+) by (\\d+)"_s),
             QList<int>({1009, 609}));
    QCOMPARE(numbersIn(*hinweise, u"program specified maximum size: (\\d+) by (\\d+)"_s),
             QList<int>({1009, 609}));

    const QList<int> motif = numbersIn(
        *hinweise, u"_MOTIF_WM_HINTS\\S* = (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)"_s);
    QCOMPARE(motif.size(), 3);
    // A window manager offers maximizing unless the hints list the functions and decorations
    // without it ("all" would mean all but the ones listed).
    QVERIFY(motif[0] & MotifFunctions);
    QVERIFY(motif[0] & MotifDecorations);
    QCOMPARE(motif[1] & (FunctionAll | FunctionMaximize), 0);
    QCOMPARE(motif[2] & (DecorationAll | DecorationMaximize), 0);
}

void TestXServer::titelUndSymbol() {
    const std::optional<QString> titel = runTool(u"xdotool"_s, {u"getwindowname"_s, xFenster});
    QVERIFY(titel);
    QCOMPARE(titel->chopped(1), u"MAP-EDITOR for \"Kwelmor\" -  ;-)  - Version 1.6"_s);

    const std::optional<QString> symbol = xprop({u"_NET_WM_ICON"_s});
    QVERIFY(symbol);
    QVERIFY2(symbol->contains(u"Icon (32 x 32):"_s), qPrintable(symbol->left(200)));
}

void TestXServer::echteMausZiehtKasten_data() {
    QTest::addColumn<QPoint>("weg");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("imBild"); // the box ends inside the drawing area

    QTest::newRow("auf der Leinwand") << QPoint(40, 30) << u"40"_s << u"470"_s << true;
    QTest::newRow("über die Liste") << QPoint(600, 0) << u"600"_s << u"500"_s << false;
    // The press grabs the pointer: moves outside the window still reach the box.
    QTest::newRow("aus dem Fenster") << QPoint(1100, 200) << u"1100"_s << u"300"_s << false;
}

void TestXServer::echteMausZiehtKasten() {
    QFETCH(QPoint, weg);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(bool, imBild);
    // One 20 x 20 box at the drawing area's top-left corner.
    QVERIFY(mapLaden(*fenster, mapDatei({"1,0,500,200,10,200,10,,,start,"})));
    const QPoint start = aufDemBildschirm({10, 10});
    const QPoint ziel = start + weg;

    QVERIFY(xdotool({u"mousemove"_s, QString::number(start.x()), QString::number(start.y()),
                     u"mousedown"_s, u"1"_s, u"mousemove"_s, QString::number(ziel.x()),
                     QString::number(ziel.y()), u"mouseup"_s, u"1"_s}));

    QTRY_COMPARE(panelBox(*fenster, "txtX")->text(), x);
    QCOMPARE(panelBox(*fenster, "txtY")->text(), y);
    QCOMPARE(fenster->AktObjekt, int16_t{1});
    QCOMPARE(QString::fromStdString(fenster->Objekte[1].X), x);
    QCOMPARE(QString::fromStdString(fenster->Objekte[1].Y), y);

    if (imBild) {
        // The X server's own pixels: the box is painted at its new place, gone from the old one.
        const QColor farbe = fenster->picMain->pic1[1].Farbe;
        QScreen* bildschirm = fenster->screen();
        const auto pixel = [bildschirm](QPoint p) {
            return bildschirm->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
        };
        QTRY_COMPARE(pixel(ziel), farbe);
        QVERIFY(pixel(start) != farbe);
    }
}

void TestXServer::echterKlickWaehltUndAbwaehlt() {
    QVERIFY(mapLaden(*fenster, mapDatei({"1,100,400,200,10,200,10,,,start,"})));
    const QPoint kasten = aufDemBildschirm({110, 110});
    const QPoint hintergrund = aufDemBildschirm({300, 300});

    QVERIFY(xdotool({u"mousemove"_s, QString::number(kasten.x()), QString::number(kasten.y()),
                     u"click"_s, u"1"_s}));
    QTRY_COMPARE(fenster->AktObjekt, int16_t{1});
    QCOMPARE(panelBox(*fenster, "txtX")->text(), u"100"_s);

    QVERIFY(xdotool({u"mousemove"_s, QString::number(hintergrund.x()),
                     QString::number(hintergrund.y()), u"click"_s, u"1"_s}));
    QTRY_COMPARE(fenster->AktObjekt, int16_t{-1});
    QCOMPARE(QString::fromStdString(fenster->Objekte[1].X), u"100"_s);
}

QTEST_MAIN(TestXServer)
#include "test_xserver.moc"
