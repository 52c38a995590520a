// SPDX-License-Identifier: MIT
#include "Dialoge.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> dateiWaehlen(QWidget* parent, QFileDialog::AcceptMode modus,
                                    const QString& vorschlag)
{
    QFileDialog dialog(parent, QString(), QCoreApplication::applicationDirPath());
    dialog.setAcceptMode(modus);
    // AnyFile: the open dialog accepts a name that does not exist without a warning.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({u"Textdatein (*.txt)"_s, u"Alle Datein (*.*)"_s});
    dialog.selectFile(vorschlag);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

Dialoge Dialoge::echte()
{
    Dialoge d;
    d.Datei_Oeffnen = [](QWidget* parent) {
        return dateiWaehlen(parent, QFileDialog::AcceptOpen, QString());
    };
    d.Datei_Speichern = [](QWidget* parent) {
        return dateiWaehlen(parent, QFileDialog::AcceptSave, u"map"_s);
    };
    d.Loeschen_Bestaetigen = [](QWidget* parent) {
        QMessageBox frage(QMessageBox::Critical, u"Löschen?"_s, u"Dieses Objekt wirklich löschen?"_s,
                          QMessageBox::Yes | QMessageBox::No, parent);
        frage.setDefaultButton(QMessageBox::Yes);
        return frage.exec() == QMessageBox::Yes;
    };
    return d;
}
