// SPDX-License-Identifier: MIT
#include "GeladeneMap.h"

#include "Dateien.h"
#include "Dokument.h"
#include "Namen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

constexpr std::string_view CrLf = "\r\n";

// Standard input to its end, bounded as a file is: a pipe has no size to refuse it by before.
std::optional<std::string> Standardeingabe_Lesen(Dateifehler& fehler) {
    std::string inhalt;
    std::string stueck(size_t{1} << 16, '\0');
    for (;;) {
        const ssize_t anzahl = ::read(STDIN_FILENO, stueck.data(), stueck.size());
        if (anzahl == 0) return inhalt;
        if (anzahl < 0) {
            if (errno == EINTR) continue;
            fehler = Dateifehler::Unlesbar;
            return std::nullopt;
        }
        if (inhalt.size() + static_cast<size_t>(anzahl) > MaxDateigroesse) {
            fehler = Dateifehler::ZuGross;
            return std::nullopt;
        }
        inhalt.append(stueck.data(), static_cast<size_t>(anzahl));
    }
}

size_t Zeilen_Bis(std::string_view bytes, size_t bis) {
    size_t zeilen = 0;
    for (size_t p = bytes.find(CrLf); p != std::string_view::npos && p + 2 <= bis;
         p = bytes.find(CrLf, p + 2))
        ++zeilen;
    return zeilen;
}

} // namespace

std::optional<GeladeneMap> Map_Oeffnen(const QByteArray& name, Befund& befund,
                                       const Lesebeobachter& beiObjekt) {
    Dateifehler dateifehler{};
    std::optional<std::string> bytes;
    if (Ist_Standardeingabe(name)) {
        bytes = Standardeingabe_Lesen(dateifehler);
    } else {
        // The editor reads a missing file as empty content, which the reader refuses; saying
        // that the file is missing tells the designer more than "Datei ist leer".
        struct stat info {};
        if (::stat(name.constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
            befund = Befund_Datei_Fehlt();
            return std::nullopt;
        }
        bytes = Alles_Einlesen(name, &dateifehler);
    }
    if (!bytes) {
        befund = Befund_Datei(dateifehler);
        return std::nullopt;
    }
    GeladeneMap map{std::move(*bytes), {}};
    MapFehler lesefehler;
    if (!Map_Lesen(map.Bytes, map.Inhalt, &lesefehler, beiObjekt)) {
        befund = Befund_Lesen(lesefehler);
        return std::nullopt;
    }
    return map;
}

std::optional<GeladeneMap> Map_Oeffnen(const QByteArray& name, QString& meldung,
                                       const Lesebeobachter& beiObjekt) {
    Befund befund;
    std::optional<GeladeneMap> map = Map_Oeffnen(name, befund, beiObjekt);
    if (!map) meldung = Befund_Zeile(Name_Zeigen(name), befund);
    return map;
}

std::optional<std::string> Normalform(MapInhalt& inhalt, int16_t& typFehler) {
    const Sortierergebnis geordnet = Objekte_Ordnen(inhalt.Objekte);
    typFehler = geordnet.Halt;
    if (!geordnet) return std::nullopt;
    // The window passes its background box's text, which holds the file's background name
    // byte for byte (Windows-1252 both ways).
    return Map_Schreiben(inhalt.Objekte, inhalt.Hintergrund);
}

bool In_Normalform(GeladeneMap& map) {
    // Where the sort moves an object, a line of the saved file starts with another type than the
    // file's line: such a map is not in normal form, and it need not be written to tell. On a
    // map that it does not reorder the sort only renews the link numbers, and the saved bytes
    // tell whether that changed any.
    bool bewegt = false;
    if (!Objekte_Ordnen(map.Inhalt.Objekte,
                        [&bewegt](int16_t a, int16_t b) { bewegt = bewegt || a != b; }) ||
        bewegt)
        return false;
    return Map_Schreiben(map.Inhalt.Objekte, map.Inhalt.Hintergrund) == map.Bytes;
}

std::optional<Abweichung> Normalform_Vergleichen(GeladeneMap& map, int16_t& typFehler) {
    MapObjekte& objekte = map.Inhalt.Objekte;
    // What the sort changes: the order it started from, and the link numbers it renews.
    Sortierstand vorher;
    const Sortierergebnis geordnet = Objekte_Ordnen(objekte, {}, &vorher);
    typFehler = geordnet.Halt;
    if (!geordnet) return std::nullopt;

    Abweichung abweichung;
    const std::vector<uint16_t>& ordnung = objekte.Ordnung();
    for (size_t i = 1; i < ordnung.size(); ++i)
        if (ordnung[i] != vorher.Ordnung[i]) ++abweichung.Bewegt;
    abweichung.Neu = static_cast<int32_t>(vorher.IDIndizes.size());

    const std::string_view datei = map.Bytes;
    size_t gleich = 0;   // the saved bytes so far agree with the file's first bytes
    bool anders = false; // from gleich on they do not
    std::string wird;    // the saved bytes from the start of the line that differs on
    size_t zeilenanfang = 0;
    // The line that holds byte gleich, as far as the saved bytes agree with the file.
    const auto zeileBisGleich = [&] {
        const size_t ende = datei.substr(0, gleich).rfind(CrLf);
        zeilenanfang = ende == std::string_view::npos ? 0 : ende + 2;
        wird = datei.substr(zeilenanfang, gleich - zeilenanfang);
    };
    Map_Schreiben(objekte, map.Inhalt.Hintergrund, [&](std::string_view stueck) {
        if (!anders) {
            const size_t vergleichbar = std::min(stueck.size(), datei.size() - gleich);
            const char* const von = stueck.data();
            const auto k = static_cast<size_t>(
                std::mismatch(von, von + vergleichbar, datei.data() + gleich).first - von);
            gleich += k;
            if (k == stueck.size()) return true;
            anders = true;
            zeileBisGleich();
            stueck.remove_prefix(k);
        }
        wird += stueck;
        return wird.find(CrLf) == std::string::npos;
    });
    if (!anders) {
        if (gleich == datei.size()) return abweichung;
        // The saved bytes end before the file does.
        zeileBisGleich();
    }
    abweichung.Zeile = static_cast<int32_t>(Zeilen_Bis(datei, zeilenanfang) + 1);
    abweichung.Spalte = gleich - zeilenanfang;
    const size_t wirdEnde = wird.find(CrLf);
    abweichung.WirdFehlt = wird.empty();
    abweichung.Wird = wird.substr(0, wirdEnde);
    const std::string_view ist = datei.substr(zeilenanfang);
    const size_t istEnde = ist.find(CrLf);
    abweichung.IstFehlt = ist.empty();
    abweichung.IstOhneCrLf = !ist.empty() && istEnde == std::string_view::npos;
    abweichung.Ist = ist.substr(0, istEnde);
    return abweichung;
}
