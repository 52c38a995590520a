// SPDX-License-Identifier: MIT
#include "Dialoge.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> dateiWaehlen(QWidget* parent, QFileDialog::AcceptMode modus,
                                    const QString& vorschlag) {
    QFileDialog dialog(parent, QString(), QCoreApplication::applicationDirPath());
    dialog.setAcceptMode(modus);
    // AnyFile: the open dialog accepts a name that does not exist without a warning.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog everywhere: the platforms' native ones differ in just these settings.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString alleDateien = u"Alle Datein (*.*)"_s;
    dialog.setNameFilters({u"Textdatein (*.txt)"_s, alleDateien});
    // "*.*" lists only names with a dot here; "Alle Datein" is to list every file, the name
    // "map" that the save proposes among them.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, alleDateien](const QString& filter) {
                         if (filter != alleDateien) return;
                         if (auto* dateien = dialog.findChild<QFileSystemModel*>())
                             dateien->setNameFilters({u"*"_s});
                     });
    dialog.selectFile(vorschlag);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

Dialoge Dialoge::echte() {
    Dialoge d;
    d.Datei_Oeffnen = [](QWidget* parent) {
        return dateiWaehlen(parent, QFileDialog::AcceptOpen, QString());
    };
    d.Datei_Speichern = [](QWidget* parent) {
        return dateiWaehlen(parent, QFileDialog::AcceptSave, u"map"_s);
    };
    d.Loeschen_Bestaetigen = [](QWidget* parent) {
        QMessageBox frage(QMessageBox::Critical, u"Löschen?"_s,
                          u"Dieses Objekt wirklich löschen?"_s, QMessageBox::Yes | QMessageBox::No,
                          parent);
        frage.setDefaultButton(QMessageBox::Yes);
        return frage.exec() == QMessageBox::Yes;
    };
    return d;
}
