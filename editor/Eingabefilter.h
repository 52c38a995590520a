// SPDX-License-Identifier: MIT
// What the user may put into a text box whose text goes into the map file.
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Installs itself on the box. Typed, pasted or dropped text loses the characters that would
// break the file: in a panel box a comma, CR and LF (which would split the object's line), in
// both kinds every character that Windows-1252 cannot represent. Only the newly inserted part is
// filtered, so a text that a record brought into the box keeps every character of it.
class Eingabefilter : public QValidator {
    Q_OBJECT
public:
    enum class Art { Panel, Hintergrund };

    Eingabefilter(QLineEdit* box, Art art);

    State validate(QString& text, int& pos) const override;

    // Sets the text of a box that has a filter from the program, past the filter: a record's
    // text is shown exactly.
    static void Text_Setzen(QLineEdit* box, const QString& text);

private:
    bool erlaubt(QChar c) const;

    Art art;
    QString vorher; // the box's text before the edit being validated
    bool durchlassen = false;
};
