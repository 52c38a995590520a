// SPDX-License-Identifier: MIT
#include "Dialoge.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QSortFilterProxyModel>

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct Dateityp {
    const char16_t* filter;
    const char16_t* muster;
};

// "*.*" lists every file, as it does on Windows: the name "map" that the save proposes too.
constexpr std::array<Dateityp, 2> Dateitypen = {{
    {u"Textdatein (*.txt)", u"*.txt"},
    {u"Alle Datein (*.*)", u"*"},
}};

// The dialog's list: every folder and the files of the chosen type. Qt's own filter would hide
// "map" under "*.*"; the dialog's file-system model is told to keep every file (it only marks
// those outside its filter, which this list ignores), and the choice is made here.
class Dateiliste : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void Typ_Waehlen(const Dateityp& typ) {
        // Matched like Qt matches its own filters: wildcards, any letter case.
        setFilterRegularExpression(
            QRegularExpression::fromWildcard(QStringView(typ.muster), Qt::CaseInsensitive));
    }

    void setSourceModel(QAbstractItemModel* quelle) override {
        if (auto* dateien = qobject_cast<QFileSystemModel*>(quelle))
            dateien->setNameFilterDisables(true);
        QSortFilterProxyModel::setSourceModel(quelle);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QSortFilterProxyModel::flags(index) | Qt::ItemIsEnabled;
    }

    // In the model's order, folders first, as the dialog sorts without a list of its own.
    void sort(int spalte, Qt::SortOrder folge) override { sourceModel()->sort(spalte, folge); }

protected:
    bool filterAcceptsRow(int zeile, const QModelIndex& eltern) const override {
        const auto* dateien = static_cast<const QFileSystemModel*>(sourceModel());
        return dateien->isDir(dateien->index(zeile, 0, eltern)) ||
               QSortFilterProxyModel::filterAcceptsRow(zeile, eltern);
    }
};

// Qt's dialog answers with the file its list has selected before the name in its box
// (QFileDialog::selectedFiles, which accept() acts on), and its list can hold a selection that
// the box does not name: the file of the name that a change of type rewrote (the box typed
// into selects it, and only a box with the focus lets go of it), the folder itself while the
// box is empty, a folder clicked on. The name saved is the box's: a selection stays only where
// the box names it, as picking a file in the list does.
void Auswahl_Angleichen(const QLineEdit* name, QAbstractItemView* liste) {
    QItemSelectionModel* auswahl = liste->selectionModel();
    const QModelIndexList zeilen = auswahl->selectedRows();
    if (zeilen.isEmpty() || (zeilen.size() == 1 && zeilen.front().data() == name->text())) return;
    auswahl->clearSelection();
}

// The dialog that takes what its name box holds.
class Dateidialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    // Every way to confirm comes here: Return in the box, the button, a double-click on a file.
    void accept() override {
        Auswahl_Angleichen(findChild<QLineEdit*>(u"fileNameEdit"_s),
                           findChild<QAbstractItemView*>(u"listView"_s));
        QFileDialog::accept();
    }
};

// Qt's dialog gives the typed name the suffix of each file type chosen after it ("level1.txt"
// becomes "level1.*" under "Alle Datein"); the name typed is the name saved. This keeps the
// name as it stood when the user turned to the file types, to bring it back after the choice.
class NameBleibt : public QObject {
public:
    NameBleibt(QLineEdit* feld, QComboBox* typen, QAbstractItemView* dateien)
        : QObject(typen), name(feld), liste(dateien) {
        typen->installEventFilter(this);
    }

    // The name back, and the list's selection with it: the file of the rewritten name that the
    // list selected is not what the box shows.
    void Zurueckholen() {
        if (vorher && name->text() != *vorher) name->setText(*vorher);
        vorher.reset();
        Auswahl_Angleichen(name, liste);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type art = event->type();
        if (art == QEvent::MouseButtonPress || art == QEvent::KeyPress || art == QEvent::Wheel)
            vorher = name->text();
        return false;
    }

private:
    QLineEdit* name;
    QAbstractItemView* liste;
    std::optional<QString> vorher;
};

std::optional<QString> dateiWaehlen(QWidget* parent, QFileDialog::AcceptMode modus,
                                    const QString& ordner, const QString& vorschlag) {
    // Qt's dialog keeps its history, view and sidebar in the user's QtProject.conf and starts
    // the next dialog as the last was left; the editor keeps no settings. Qt's settings are
    // sent where no file can be made, by any user: into /dev/null.
    for (const auto bereich : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, bereich, u"/dev/null"_s);

    Dateidialog dialog(parent, QString(), ordner);
    dialog.setAcceptMode(modus);
    // AnyFile: the open dialog accepts a name that does not exist without a warning.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog everywhere: the platforms' native ones differ in just these settings.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filter;
    for (const Dateityp& typ : Dateitypen)
        filter << QString::fromUtf16(typ.filter);
    dialog.setNameFilters(filter);
    auto* liste = new Dateiliste(&dialog);
    liste->Typ_Waehlen(Dateitypen[0]);
    dialog.setProxyModel(liste);
    // The name box and the list of types, by the names Qt's dialog gives them.
    auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
    auto* typen = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
    auto* dateien = dialog.findChild<QAbstractItemView*>(u"listView"_s);
    Q_ASSERT(name && typen && dateien);
    auto* wache = new NameBleibt(name, typen, dateien);
    QObject::connect(&dialog, &QFileDialog::filterSelected, liste,
                     [liste, wache, filter](const QString& gewaehlt) {
                         liste->Typ_Waehlen(
                             Dateitypen[static_cast<size_t>(filter.indexOf(gewaehlt))]);
                         wache->Zurueckholen();
                     });
    dialog.selectFile(vorschlag);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

bool Ordner_Beschreibbar(const QString& ordner) {
    // Making a file in a folder takes both write and search permission.
    const QFileInfo info(ordner);
    return info.isDir() && info.isWritable() && info.isExecutable();
}

Dialoge Dialoge::echte(std::function<bool(const QString& ordner)> beschreibbar) {
    const auto startordner = [beschreibbar] {
        const QString programm = QCoreApplication::applicationDirPath();
        return beschreibbar(programm) ? programm : QDir::homePath();
    };
    Dialoge d;
    d.Datei_Oeffnen = [startordner](QWidget* parent) {
        return dateiWaehlen(parent, QFileDialog::AcceptOpen, startordner(), QString());
    };
    d.Datei_Speichern = [startordner](QWidget* parent) {
        return dateiWaehlen(parent, QFileDialog::AcceptSave, startordner(), u"map"_s);
    };
    d.Loeschen_Bestaetigen = [](QWidget* parent) {
        QMessageBox frage(QMessageBox::Critical, u"Löschen?"_s,
                          u"Dieses Objekt wirklich löschen?"_s, QMessageBox::Yes | QMessageBox::No,
                          parent);
        frage.setDefaultButton(QMessageBox::Yes);
        return frage.exec() == QMessageBox::Yes;
    };
    // Qt's own buttons, whose texts and keys its translation gives: "&Ja", "&Nein" (Alt+N) and
    // "Abbrechen", which Escape presses.
    d.Speichern_Fragen = [](QWidget* parent) {
        QMessageBox frage(QMessageBox::Question, u"Map speichern?"_s,
                          u"Die Map wurde geändert. Sollen die Änderungen gespeichert werden?"_s,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        frage.setDefaultButton(QMessageBox::Yes);
        return static_cast<QMessageBox::StandardButton>(frage.exec());
    };
    d.Speichern_Fehlgeschlagen = [](QWidget* parent, const QString& text) {
        QMessageBox meldung(QMessageBox::Warning, u"Speichern fehlgeschlagen"_s, text,
                            QMessageBox::Ok, parent);
        // A file name is shown as it is, never read as markup.
        meldung.setTextFormat(Qt::PlainText);
        meldung.setDefaultButton(QMessageBox::Ok);
        meldung.exec();
    };
    return d;
}
