// SPDX-License-Identifier: MIT
#include "Eingabefilter.h"

#include "MapDatei.h"
#include "Textwandlung.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

Eingabefilter::Eingabefilter(QLineEdit* box, Art boxArt)
    : QValidator(box), art(boxArt), vorher(box->text()) {
    // QLineEdit's own limit (32767 characters) would cut a record's text, and it cuts a paste
    // that passes it where this filter refuses one whole.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setValidator(this);
    box->installEventFilter(this);
    // Connected before any other reaction to the box, so that a handler that edits the box
    // again already sees the new text as the one before its edit.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { vorher = text; });
}

bool Eingabefilter::erlaubt(QChar c) const {
    if (art == Art::Sprungziel) return true;
    if (c == u'\r' || c == u'\n' || (art == Art::Panel && c == u',')) return false;
    return inWin1252(c);
}

bool Eingabefilter::zuLang(const QLineEdit* box, const QString& dazu) {
    return static_cast<size_t>(box->text().size() - box->selectedText().size() + dazu.size()) >
           MaxTextlaenge;
}

bool Eingabefilter::eventFilter(QObject* objekt, QEvent* event) {
    // A paste or a drop that passes the limit is refused before the box takes it: QLineEdit
    // would first copy it in, with an undo step per character, which takes many seconds for
    // tens of megabytes before validate() could refuse it.
    auto* box = static_cast<QLineEdit*>(objekt);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
            zuLang(box, QGuiApplication::clipboard()->text()))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // X11's middle-button paste of the selection.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            zuLang(box, QGuiApplication::clipboard()->text(QClipboard::Selection)))
            return true;
        break;
    case QEvent::Drop:
        if (zuLang(box, static_cast<QDropEvent*>(event)->mimeData()->text())) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        // Qt's own menu (QLineEdit::contextMenuEvent), its "Einfügen" off where it would pass.
        if (QMenu* menu = box->createStandardContextMenu()) {
            // Its entry is known by the key it names, in whatever language.
            const QString taste =
                u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* einfuegen : menu->actions())
                if (einfuegen->text().endsWith(taste))
                    einfuegen->setEnabled(einfuegen->isEnabled() &&
                                          !zuLang(box, QGuiApplication::clipboard()->text()));
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    // validate() cannot tell a keystroke from a paste; the event the box is handling can. Any
    // other event (the mouse of a paste or a drop, a context menu) ends the keystroke's turn.
    if (event->type() == QEvent::KeyPress)
        getippt = static_cast<QKeyEvent*>(event)->text();
    else if (event->type() == QEvent::InputMethod)
        getippt = static_cast<QInputMethodEvent*>(event)->commitString();
    else
        getippt.clear();
    return false;
}

QValidator::State Eingabefilter::validate(QString& text, int& pos) const {
    if (durchlassen || text == vorher) return Acceptable;
    // An edit that passes the limit, as typed or pasted, is refused whole: maxLength alone would
    // keep the part that fits.
    if (text.size() > vorher.size() && static_cast<size_t>(text.size()) > MaxTextlaenge)
        return Invalid;
    // A refused keystroke is refused whole: Invalid makes the box undo the edit, the removal of a
    // selection it replaced included, without a change signal.
    if (!std::all_of(getippt.cbegin(), getippt.cend(), [this](QChar c) { return erlaubt(c); }))
        return Invalid;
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
    // A box that already shows this text from its start, with nothing typed or selected since
    // it was set, stays as it is: setting it again would move its cursor to the end and back
    // and repaint it, at every one of the redraws a click or a drag runs.
    if (box->text() == text && box->cursorPosition() == 0 && !box->hasSelectedText() &&
        !box->isUndoAvailable() && !box->isRedoAvailable())
        return;
    auto* filter = box->findChild<Eingabefilter*>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(filter);
    const QScopedValueRollback<bool> offen(filter->durchlassen, true);
    box->setText(text);
    // A value longer than its box is shown from its first character, not its last.
    box->setCursorPosition(0);
}
