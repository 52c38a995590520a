// SPDX-License-Identifier: MIT
#include "Eingabefilter.h"

#include "MapDatei.h"
#include "Textwandlung.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QUndoStack>

#include <algorithm>
#include <limits>

Eingabefilter::Eingabefilter(QLineEdit* box, Art boxArt, QUndoStack* verlaufDazu)
    : QValidator(box), art(boxArt), verlauf(verlaufDazu), vorher(box->text()) {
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

// Asked at every keystroke; the platform's keys do not change while the program runs.
const QList<QKeySequence>& Eingabefilter::Rueckgaengig_Tasten() {
    static const QList<QKeySequence> tasten = QKeySequence::keyBindings(QKeySequence::Undo);
    return tasten;
}

const QList<QKeySequence>& Eingabefilter::Wiederholen_Tasten() {
    static const QList<QKeySequence> tasten = [] {
        QList<QKeySequence> alle = QKeySequence::keyBindings(QKeySequence::Redo);
        for (const QKeySequence& taste :
             {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
            if (!alle.contains(taste)) alle << taste;
        return alle;
    }();
    return tasten;
}

Eingabefilter* Eingabefilter::von(const QLineEdit* box) {
    // The filter is the box's validator from its construction on.
    auto* filter = qobject_cast<Eingabefilter*>(const_cast<QValidator*>(box->validator()));
    Q_ASSERT(filter);
    return filter;
}

int Eingabefilter::Fokusabschnitt(const QLineEdit* box) {
    return von(box)->verlassen;
}

bool Eingabefilter::Verlauf_Bedienen(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto* taste = static_cast<QKeyEvent*>(event);
        const QKeySequence folge(
            QKeyCombination(taste->modifiers() & ~Qt::KeypadModifier, Qt::Key(taste->key())));
        const bool zurueck = Rueckgaengig_Tasten().contains(folge);
        if (!zurueck && !Wiederholen_Tasten().contains(folge)) return false;
        // Taken before any shortcut, as the box would take it, and then run on the history.
        event->accept();
        if (event->type() == QEvent::KeyPress) zurueck ? verlauf->undo() : verlauf->redo();
        return true;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) ++verlassen;
        return false;
    }
    default:
        return false;
    }
}

// Qt's own menu (QLineEdit::contextMenuEvent), with its undo and redo entries acting on the
// history and its "Einfügen" off where the paste would pass the limit. Qt gives its entries no
// names: undo and redo are known by Qt's own texts before the tab, paste by the key it names.
void Eingabefilter::Kontextmenue_Zeigen(QLineEdit* box, const QContextMenuEvent* event) {
    QMenu* menu = box->createStandardContextMenu();
    const QString einfuegenTaste =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* eintrag : menu->actions()) {
        if (eintrag->text().endsWith(einfuegenTaste)) {
            eintrag->setEnabled(eintrag->isEnabled() && !einfuegenZuLang(box));
            continue;
        }
        const QString text = eintrag->text().section(u'\t', 0, 0);
        const bool zurueck = text == QLineEdit::tr("&Undo");
        if (!zurueck && text != QLineEdit::tr("&Redo")) continue;
        disconnect(eintrag, &QAction::triggered, nullptr, nullptr);
        eintrag->setEnabled(zurueck ? verlauf->canUndo() : verlauf->canRedo());
        connect(eintrag, &QAction::triggered, verlauf,
                zurueck ? &QUndoStack::undo : &QUndoStack::redo);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool Eingabefilter::zuLang(const QLineEdit* box, const QString& dazu) {
    return static_cast<size_t>(box->text().size() - box->selectionLength() + dazu.size()) >
           MaxTextlaenge;
}

bool Eingabefilter::einfuegenZuLang(const QLineEdit* box, QClipboard::Mode modus) {
    return zuLang(box, QGuiApplication::clipboard()->text(modus));
}

bool Eingabefilter::Zu_Lang_Abweisen(const QLineEdit* box, QEvent* event) {
    // A paste or a drop that passes the limit is refused before the box takes it: QLineEdit
    // would first copy it in, with an undo step per character, which takes many seconds for
    // tens of megabytes before validate() could refuse it.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && einfuegenZuLang(box))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // X11's middle-button paste of the selection.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            einfuegenZuLang(box, QClipboard::Selection))
            return true;
        break;
    case QEvent::Drop:
        if (zuLang(box, static_cast<QDropEvent*>(event)->mimeData()->text())) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

bool Eingabefilter::eventFilter(QObject* objekt, QEvent* event) {
    auto* box = static_cast<QLineEdit*>(objekt);
    if (event->type() == QEvent::ContextMenu) {
        Kontextmenue_Zeigen(box, static_cast<QContextMenuEvent*>(event));
        return true;
    }
    if (Verlauf_Bedienen(event) || Zu_Lang_Abweisen(box, event)) return true;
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
    const QScopedValueRollback<bool> offen(von(box)->durchlassen, true);
    box->setText(text);
    // A value longer than its box is shown from its first character, not its last.
    box->setCursorPosition(0);
}
