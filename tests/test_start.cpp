// SPDX-License-Identifier: MIT
// The program's start: its application object reads no command line and speaks German. CTest
// starts this test with Qt's own options on its command line; none of them may take effect.
#include "Anwendung.h"
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "frmMain.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The modal dialog that opens next, once it is shown.
template <typename Dialog> void beimNaechstenDialog(std::function<void(Dialog*)> tun) {
    QTimer::singleShot(0, [tun] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        tun(dialog);
    });
}

} // namespace

class TestStart : public QObject {
    Q_OBJECT

private slots:
    void keineBefehlszeile();
    void loeschfrageAufDeutsch();
    void speicherfrageAufDeutsch_data();
    void speicherfrageAufDeutsch();
    void fehlerkastenAufDeutsch();
    void dateidialogeAufDeutsch();
    void zahlenWieImModell();
};

void TestStart::keineBefehlszeile() {
    QCOMPARE(QCoreApplication::arguments(), QStringList{u"kwelmor-editor"_s});
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight); // -reverse
    QVERIFY(QApplication::style()->name().compare(u"windows"_s, Qt::CaseInsensitive) != 0);
    frmMain w;
    QVERIFY(zeigen(w));
    // -qwindowtitle and -qwindowgeometry act on the first window shown.
    QCOMPARE(w.windowHandle()->title(), u"MAP-EDITOR for \"Kwelmor\" -  ;-)  - Version 1.6"_s);
    QCOMPARE(w.size(), QSize(1009, 609));
    QCOMPARE(w.frameGeometry().topLeft(), w.screen()->availableGeometry().topLeft());
    QCOMPARE(w.lblAktX->mapTo(&w, QPoint()), QPoint(16, 24));
}

void TestStart::loeschfrageAufDeutsch() {
    frmMain w;
    beimNaechstenDialog<QMessageBox>([](QMessageBox* m) {
        const auto schliessen = qScopeGuard([m] { m->done(QMessageBox::No); });
        QCOMPARE(m->windowTitle(), u"Löschen?"_s);
        QCOMPARE(m->text(), u"Dieses Objekt wirklich löschen?"_s);
        QCOMPARE(m->button(QMessageBox::Yes)->text(), u"&Ja"_s);
        QCOMPARE(m->button(QMessageBox::No)->text(), u"&Nein"_s);
        QCOMPARE(m->defaultButton(), m->button(QMessageBox::Yes));
    });
    QCOMPARE(Dialoge::echte().Loeschen_Bestaetigen(&w), false);
}

void TestStart::speicherfrageAufDeutsch_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<Qt::KeyboardModifiers>("mit");
    QTest::addColumn<QMessageBox::StandardButton>("antwort");
    QTest::newRow("Return: Ja") << int(Qt::Key_Return) << Qt::KeyboardModifiers()
                                << QMessageBox::Yes;
    QTest::newRow("Alt+N: Nein") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::AltModifier)
                                 << QMessageBox::No;
    QTest::newRow("Escape: Abbrechen")
        << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << QMessageBox::Cancel;
}

// The question before a changed map goes: Qt's own buttons in German, Ja the default, Nein on
// Alt+N, Abbrechen on Escape.
void TestStart::speicherfrageAufDeutsch() {
    QFETCH(int, taste);
    QFETCH(Qt::KeyboardModifiers, mit);
    QFETCH(QMessageBox::StandardButton, antwort);
    frmMain w;
    beimNaechstenDialog<QMessageBox>([&](QMessageBox* m) {
        // A key that does not answer fails the test instead of leaving the box open.
        const auto schliessen = qScopeGuard([m] {
            if (m->isVisible()) m->done(QMessageBox::NoButton);
        });
        QCOMPARE(m->windowTitle(), u"Map speichern?"_s);
        QCOMPARE(m->text(), u"Die Map wurde geändert. Sollen die Änderungen gespeichert werden?"_s);
        QCOMPARE(m->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(m->button(QMessageBox::Yes)->text(), u"&Ja"_s);
        QCOMPARE(m->button(QMessageBox::No)->text(), u"&Nein"_s);
        QCOMPARE(m->button(QMessageBox::Cancel)->text(), u"Abbrechen"_s);
        QCOMPARE(m->defaultButton(), m->button(QMessageBox::Yes));
        QCOMPARE(m->parentWidget(), &w);
        // Alt+N is a shortcut of the active window, which a shared display need not make it.
        QApplication::setActiveWindow(m);
        QTest::keyClick(m, Qt::Key(taste), mit);
        // A button's key clicks it after a short animation.
        QTRY_VERIFY(!m->isVisible());
    });
    QCOMPARE(Dialoge::echte().Speichern_Fragen(&w), antwort);
}

// The box of a failed save: its title, the text as given (never read as markup), OK on Return.
void TestStart::fehlerkastenAufDeutsch() {
    frmMain w;
    const QString text = u"Die Map wurde nicht als „<b>karte</b>“ gespeichert.\n\nGrund."_s;
    bool gesehen = false;
    beimNaechstenDialog<QMessageBox>([&](QMessageBox* m) {
        const auto schliessen = qScopeGuard([m] {
            if (m->isVisible()) m->done(QMessageBox::NoButton);
        });
        gesehen = true;
        QCOMPARE(m->windowTitle(), u"Speichern fehlgeschlagen"_s);
        QCOMPARE(m->text(), text);
        QCOMPARE(m->textFormat(), Qt::PlainText);
        QCOMPARE(m->icon(), QMessageBox::Warning);
        QCOMPARE(m->standardButtons(), QMessageBox::Ok);
        QCOMPARE(m->button(QMessageBox::Ok)->text(), u"OK"_s);
        QTest::keyClick(m, Qt::Key_Return);
        QVERIFY(!m->isVisible());
    });
    Dialoge::echte().Speichern_Fehlgeschlagen(&w, text);
    QVERIFY(gesehen);
}

void TestStart::dateidialogeAufDeutsch() {
    frmMain w;
    const Dialoge echte = Dialoge::echte();
    QStringList texte;
    const auto lesen = [&texte](QFileDialog* d) {
        const auto schliessen = qScopeGuard([d] { d->reject(); });
        texte << d->windowTitle() << d->findChild<QLabel*>(u"fileNameLabel"_s)->text()
              << d->findChild<QLabel*>(u"fileTypeLabel"_s)->text()
              << d->findChild<QLabel*>(u"lookInLabel"_s)->text();
    };
    beimNaechstenDialog<QFileDialog>(lesen);
    echte.Datei_Oeffnen(&w);
    beimNaechstenDialog<QFileDialog>(lesen);
    echte.Datei_Speichern(&w);
    const QStringList beschriftungen{u"Datei&name:"_s, u"Dateien des Typs:"_s, u"Suchen in:"_s};
    QCOMPARE(texte, QStringList{u"Öffnen"_s} + beschriftungen + QStringList{u"Speichern unter"_s} +
                        beschriftungen);
}

void TestStart::zahlenWieImModell() {
    // German writes 1.234,5; the map and the labels keep the program's own number texts.
    QByteArrayList zeilen(1000, "1,0,500,100,10,100,10,,,a,");
    zeilen[0] = "1,1234.5,300,100,10,100,10,,,a,";
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei(zeilen)));
    QVERIFY(zeigen(w));
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : 1000"_s);
    w.txtTo->setText(u"1200"_s);
    QTest::mouseClick(w.cmdjump, Qt::LeftButton);
    QCOMPARE(w.lblAktX->text(), u"AktX : 1200"_s);
    // A drag of the first box 1000 pixels to the right, on the screen.
    const QPoint start = w.picMain->contentsRect().topLeft() + QPoint(40, 203);
    bewegen(w, start, QPoint(100, 100), Qt::NoButton);
    QTest::mousePress(w.picMain, Qt::LeftButton, {}, start);
    QCOMPARE(w.AktObjekt, 1);
    bewegen(w, start + QPoint(5, 0), QPoint(1100, 100), Qt::LeftButton);
    QTest::mouseRelease(w.picMain, Qt::LeftButton, {}, start + QPoint(5, 0));
    QCOMPARE(w.Objekte[1].X, "2234.5");
    QCOMPARE(panelBox(w, "txtX")->text(), u"2234.5"_s);
    QCOMPARE(eintraege(w).constFirst(), u"1-Start ( 2234.5 | 300 )"_s);
}

// The application object is made as the program makes it, without the command line.
int main(int, char*[]) {
    Anwendung anwendung;
    anwendung.setAttribute(Qt::AA_Use96Dpi);
    TestStart test;
    return QTest::qExec(&test);
}

#include "test_start.moc"
