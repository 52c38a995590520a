// SPDX-License-Identifier: MIT
// What the user may put into a text box whose text goes into the map file.
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Installs itself on the box. It keeps out the characters that would break the file: CR and LF
// (which would split the line), in a panel box also a comma (which would split the object's
// fields), and every character that Windows-1252 cannot represent. A keystroke (or an input
// method's text) that holds one is refused whole and changes nothing, not even a selection it
// would have replaced; pasted or dropped text loses those characters and the rest is inserted.
// Only the newly inserted part is filtered, so a text that a record or a file brought into the
// box keeps every character of it. An edit whose text, as typed or pasted, passes the limit of a
// map's texts (MaxTextlaenge) is refused whole, in the jump box too, which takes any character:
// the box lays out all of its text, and one of many megabytes takes the window down.
class Eingabefilter : public QValidator {
    Q_OBJECT
public:
    enum class Art { Panel, Hintergrund, Sprungziel };

    Eingabefilter(QLineEdit* box, Art art);

    State validate(QString& text, int& pos) const override;

    // Sets the text of a box that has a filter from the program, past the filter: a record's
    // text is shown exactly, from its start.
    static void Text_Setzen(QLineEdit* box, const QString& text);

protected:
    bool eventFilter(QObject* box, QEvent* event) override;

private:
    bool erlaubt(QChar c) const;
    // Whether dazu, put into the box in place of its selection, passes the limit.
    static bool zuLang(const QLineEdit* box, const QString& dazu);

    Art art;
    QString vorher;  // the box's text before the edit being validated
    QString getippt; // the text of the keystroke or input-method event the box is handling
    bool durchlassen = false;
};
