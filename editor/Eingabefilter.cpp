// SPDX-License-Identifier: MIT
#include "Eingabefilter.h"

#include "Textwandlung.h"

#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

Eingabefilter::Eingabefilter(QLineEdit* box, Art art)
    : QValidator(box), art(art), vorher(box->text()) {
    box->setValidator(this);
    // Connected before any other reaction to the box, so that a handler that edits the box
    // again already sees the new text as the one before its edit.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { vorher = text; });
}

bool Eingabefilter::erlaubt(QChar c) const {
    if (art == Art::Panel && (c == u',' || c == u'\r' || c == u'\n')) return false;
    return inWin1252(c);
}

QValidator::State Eingabefilter::validate(QString& text, int& pos) const {
    if (durchlassen || text == vorher) return Acceptable;
    // The inserted part lies between the longest common prefix and suffix of old and new text.
    const qsizetype kuerzer = std::min(text.size(), vorher.size());
    qsizetype anfang = 0;
    while (anfang < kuerzer && text[anfang] == vorher[anfang])
        ++anfang;
    qsizetype ende = 0;
    while (ende < kuerzer - anfang &&
           text[text.size() - 1 - ende] == vorher[vorher.size() - 1 - ende])
        ++ende;
    QString gefiltert = text.left(anfang);
    gefiltert.reserve(text.size());
    const qsizetype eingefuegtBis = text.size() - ende;
    const int cursor = pos;
    for (qsizetype i = anfang; i < eingefuegtBis; ++i) {
        if (erlaubt(text[i]))
            gefiltert += text[i];
        else if (i < cursor)
            --pos;
    }
    gefiltert += text.right(ende);
    // Nothing of the insertion is left: refusing the edit undoes it without a change signal.
    if (gefiltert == vorher) return Invalid;
    text = gefiltert;
    return Acceptable;
}

void Eingabefilter::Text_Setzen(QLineEdit* box, const QString& text) {
    auto* filter = box->findChild<Eingabefilter*>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(filter);
    const QScopedValueRollback<bool> offen(filter->durchlassen, true);
    box->setText(text);
}
