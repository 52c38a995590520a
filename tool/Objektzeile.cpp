// SPDX-License-Identifier: MIT
#include "Objektzeile.h"

#include "Namen.h"
#include "TextNumbers.h"
#include "Textwandlung.h"
#include "Typkatalog.h"

#include <algorithm>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Writes out the control characters of text from position anfang on.
void lesbarMachen(QString& text, qsizetype anfang) {
    // The search stops at the first character that needs writing out, so a text without control
    // characters is left untouched and not rebuilt.
    const auto erstes = std::find_if(text.cbegin() + anfang, text.cend(),
                                     [](QChar c) { return !Zeichen_Maskiert(c, false).isEmpty(); });
    if (erstes == text.cend()) return;
    const qsizetype von = erstes - text.cbegin();
    // The tail is copied before text is cut, because the loop appends back to text. With a, tab, b
    // and anfang 0, von is 1, text shrinks to "a", and the loop adds \t and then b.
    const QString rest = text.mid(von);
    text.truncate(von);
    for (const QChar c : rest) {
        const QString maskiert = Zeichen_Maskiert(c, false);
        if (maskiert.isEmpty())
            text += c;
        else
            text += maskiert;
    }
}

void wertAnfuegen(QString& text, std::string_view bytes) {
    // The old length is taken before the bytes are appended, so only the new value is escaped and
    // what the caller already put in text stays as it was.
    const qsizetype anfang = text.size();
    ausWin1252Anfuegen(text, bytes);
    lesbarMachen(text, anfang);
}

} // namespace

QString Lesbarer_Wert(std::string_view bytes) {
    QString text;
    wertAnfuegen(text, bytes);
    return text;
}

QString Objekt_Typ(const MapObjekt& objekt) {
    QString typ = ausUtf8(Typ_Beschriftung(objekt.Typ));
    lesbarMachen(typ, 0);
    const int nummer = Katalogtyp(objekt.Typ);
    // Katalogtyp's number is turned back into text and compared: "07" gives 7, whose text "7"
    // differs, so the suffix follows. With number 0 the caption stands alone.
    if (nummer != 0 && objekt.Typ != std::to_string(nummer)) {
        typ += u" (Typ "_s;
        wertAnfuegen(typ, objekt.Typ);
        typ += u')';
    }
    return typ;
}

void Objekt_Zeile(QString& zeile, const MapObjekt& objekt, int32_t nummer) {
    if (nummer != 0) zeile += QString::number(nummer) + u' ';
    zeile += Objekt_Typ(objekt);
    bool erste = true;
    for (size_t p = 0; p < Eigenschaften.size(); ++p) {
        // The same p picks the member here and its name below, so Eigenschaften and
        // Eigenschaftsnamen must keep the same order and length.
        const std::string& wert = objekt.*Eigenschaften[p];
        if (wert.empty()) continue;
        // The colon comes with the first property written, not with p == 0, so empty leading
        // properties leave no stray comma and an object without properties ends after its type.
        zeile += erste ? u": "_s : u", "_s;
        erste = false;
        zeile += QLatin1StringView(Eigenschaftsnamen[p]);
        zeile += u'=';
        wertAnfuegen(zeile, wert);
    }
}

QString Objekt_Zeile(const MapObjekt& objekt, int32_t nummer) {
    QString zeile;
    Objekt_Zeile(zeile, objekt, nummer);
    return zeile;
}

QString Hintergrund_Zeile(std::string_view hintergrund) {
    QString zeile = u"Hintergrund="_s;
    wertAnfuegen(zeile, hintergrund);
    return zeile;
}
