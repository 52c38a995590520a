// SPDX-License-Identifier: MIT
// What the user may put into one of the window's text boxes, and whose undo its keys run.
#pragma once

#include <QClipboard>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QValidator>

class QContextMenuEvent;
class QLineEdit;
class QUndoStack;

// Installs itself on the box. It keeps out the characters that would break the file: CR and LF
// (which would split the line), in a panel box also a comma (which would split the object's
// fields), and every character that Windows-1252 cannot represent; the jump box, whose text is
// never stored, keeps everything. A keystroke (or an input method's text) that holds one is
// refused whole and changes nothing, not even a selection it would have replaced; pasted or
// dropped text loses those characters and the rest is inserted. Only the newly inserted part is
// filtered, so a text that a record or a file brought into the box keeps every character of it.
// An edit whose text, as typed or pasted, passes the limit of a map's texts (MaxTextlaenge) is
// refused whole, in the jump box too: the box lays out all of its text, and one of many
// megabytes takes the window down.
//
// The box has one history, the map's (verlauf): QLineEdit would take the undo and redo keys for
// its own undo of the box's text (accepting them before any shortcut of the window sees them),
// and so would the undo and redo entries of its context menu. The filter runs verlauf's undo and
// redo for both instead.
class Eingabefilter : public QValidator {
    Q_OBJECT
public:
    enum class Art { Panel, Hintergrund, Sprungziel };

    Eingabefilter(QLineEdit* box, Art art, QUndoStack* verlauf);

    State validate(QString& text, int& pos) const override;

    // Sets the text of a box that has a filter from the program, past the filter: a record's
    // text is shown exactly, from its start.
    static void Text_Setzen(QLineEdit* box, const QString& text);

    // How often the keyboard focus has left the box for another control of the window (a menu
    // or another window does not count): the edits made under one count are made without leaving.
    static int Fokusabschnitt(const QLineEdit* box);

    // The keys of the map's history: the platform's undo and redo keys, and both redo keys the
    // desktops use, Ctrl+Y and Ctrl+Shift+Z.
    static const QList<QKeySequence>& Rueckgaengig_Tasten();
    static const QList<QKeySequence>& Wiederholen_Tasten();

protected:
    bool eventFilter(QObject* box, QEvent* event) override;

private:
    bool erlaubt(QChar c) const;
    // Whether dazu, put into the box in place of its selection, passes the limit.
    static bool zuLang(const QLineEdit* box, const QString& dazu);
    // Whether a paste from the clipboard (or, with Selection, X11's middle-button paste) would
    // pass the limit.
    static bool einfuegenZuLang(const QLineEdit* box,
                                QClipboard::Mode modus = QClipboard::Clipboard);
    // The filter of a box that has one.
    static Eingabefilter* von(const QLineEdit* box);
    // The history's own handling of a key of the box, true when it took it; and the count of the
    // focus leaving the box (Fokusabschnitt).
    bool Verlauf_Bedienen(QEvent* event);
    // A paste or a drop that would pass the limit; true when it was refused.
    static bool Zu_Lang_Abweisen(const QLineEdit* box, QEvent* event);
    void Kontextmenue_Zeigen(QLineEdit* box, const QContextMenuEvent* event);

    Art art;
    QUndoStack* verlauf;
    QString vorher;  // the box's text before the edit being validated
    QString getippt; // the text of the keystroke or input-method event the box is handling
    bool durchlassen = false;
    int verlassen = 0; // Fokusabschnitt
};
