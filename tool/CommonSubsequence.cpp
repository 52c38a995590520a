// SPDX-License-Identifier: MIT
// Myers' O(ND) difference algorithm in its linear-space form: find the middle snake of an
// optimal edit path, from both ends at once, and split the problem there.
#include "CommonSubsequence.h"

#include <algorithm>
#include <cassert>

namespace {

using Treffer = std::vector<std::pair<int32_t, int32_t>>;

// A run of equal elements a[x..u) == b[y..v) on an optimal path; it may be empty.
struct Schlange {
    int32_t x, y, u, v;
};

// The edit graph of a[0..n) and b[0..m). A point (x, y) has taken x elements of a and y of b;
// diagonal k holds the points with x - y = k, and only -m..n lie in the graph. Seen from the
// end, the same graph is that of the two sequences reversed.
struct Graph {
    const int32_t* a;
    const int32_t* b;
    int32_t n;
    int32_t m;
    bool rueckwaerts;

    bool gleich(int32_t x, int32_t y) const {
        return rueckwaerts ? a[n - 1 - x] == b[m - 1 - y] : a[x] == b[y];
    }
};

// weit[m + k] is the largest x that a path with at most the edits so far (insertions and
// deletions) reaches on diagonal k, -1 where none does yet. Extends diagonal k by edit d: a step
// down from k + 1 or right from k - 1, whichever gets further and stays in the graph, then along
// equal elements. x0 is where that run starts, x where it ends. False when neither neighbour
// offers a step; the diagonal keeps what fewer edits reached.
bool schritt(const Graph& g, int32_t* weit, int32_t d, int32_t k, int32_t& x0, int32_t& x) {
    const int32_t m = g.m;
    int32_t beste = d == 0 ? 0 : -1;
    if (d > 0 && k + 1 <= g.n && weit[m + k + 1] >= 0 && weit[m + k + 1] - (k + 1) < m)
        beste = weit[m + k + 1];
    if (d > 0 && k - 1 >= -m && weit[m + k - 1] >= 0 && weit[m + k - 1] < g.n)
        beste = std::max(beste, weit[m + k - 1] + 1);
    if (beste < 0) return false;
    x0 = beste;
    x = beste;
    while (x < g.n && x - k < m && g.gleich(x, x - k))
        ++x;
    weit[m + k] = std::max(weit[m + k], x);
    return true;
}

// The middle snake of a[0..n) and b[0..m), n, m >= 1, whose first and last elements differ:
// paths from both ends, one edit at a time, until a path from the start reaches or passes one
// from the end on the same diagonal. The run of the path that met the other lies on an optimal
// path. vorRaum and rueckRaum have room for n + m + 1 diagonals.
Schlange mittlereSchlange(const int32_t* a, int32_t n, const int32_t* b, int32_t m,
                          std::vector<int32_t>& vorRaum, std::vector<int32_t>& rueckRaum) {
    const Graph vorwaerts{a, b, n, m, false};
    const Graph rueckwaerts{a, b, n, m, true};
    int32_t* vor = vorRaum.data();
    int32_t* rueck = rueckRaum.data();
    std::fill_n(vor, n + m + 1, -1);
    std::fill_n(rueck, n + m + 1, -1);
    const int32_t delta = n - m;
    const bool ungerade = (delta & 1) != 0;
    for (int32_t d = 0;; ++d) {
        assert(d <= n + m);
        // The diagonals that d edits reach: -d..d in steps of two, within the graph.
        const int32_t erste = std::max(-d, -m + ((d - m) & 1));
        const int32_t letzte = std::min(d, n);
        int32_t x0 = 0;
        int32_t x = 0;
        for (int32_t k = erste; k <= letzte; k += 2) {
            if (!schritt(vorwaerts, vor, d, k, x0, x)) continue;
            const int32_t kr = delta - k;
            if (ungerade && kr >= -m && kr <= n && rueck[m + kr] >= 0 && x + rueck[m + kr] >= n)
                return {x0, x0 - k, x, x - k};
        }
        for (int32_t k = erste; k <= letzte; k += 2) {
            if (!schritt(rueckwaerts, rueck, d, k, x0, x)) continue;
            const int32_t kv = delta - k;
            if (!ungerade && kv >= -m && kv <= n && vor[m + kv] >= 0 && x + vor[m + kv] >= n)
                return {n - x, m - (x - k), n - x0, m - (x0 - k)};
        }
    }
}

// The search's sequences, its room for the diagonals, and what it has found so far.
struct Suche {
    const int32_t* a;
    const int32_t* b;
    std::vector<int32_t> vor;
    std::vector<int32_t> rueck;
    Treffer treffer;
};

// The common subsequence of a[a0..a1) and b[b0..b1), appended in order: equal ends taken off,
// the rest split at its middle snake.
void teilen(Suche& s, int32_t a0, int32_t a1, int32_t b0, int32_t b1) {
    while (a0 < a1 && b0 < b1 && s.a[a0] == s.b[b0])
        s.treffer.emplace_back(a0++, b0++);
    int32_t gleichesEnde = 0;
    while (a0 < a1 - gleichesEnde && b0 < b1 - gleichesEnde &&
           s.a[a1 - 1 - gleichesEnde] == s.b[b1 - 1 - gleichesEnde])
        ++gleichesEnde;
    a1 -= gleichesEnde;
    b1 -= gleichesEnde;
    if (a0 < a1 && b0 < b1) {
        const Schlange m = mittlereSchlange(s.a + a0, a1 - a0, s.b + b0, b1 - b0, s.vor, s.rueck);
        teilen(s, a0, a0 + m.x, b0, b0 + m.y);
        for (int32_t i = 0; i < m.u - m.x; ++i)
            s.treffer.emplace_back(a0 + m.x + i, b0 + m.y + i);
        teilen(s, a0 + m.u, a1, b0 + m.v, b1);
    }
    for (int32_t i = 0; i < gleichesEnde; ++i)
        s.treffer.emplace_back(a1 + i, b1 + i);
}

// The positions of the elements of folge whose value occurs in andere; the others cannot be part
// of a common subsequence, and leaving them out spares the search all their edits (a map
// compared with one whose objects all changed answers at once).
std::vector<int32_t> gemeinsame(std::span<const int32_t> folge, std::span<const int32_t> andere) {
    const int32_t groesster =
        std::max(folge.empty() ? 0 : *std::max_element(folge.begin(), folge.end()),
                 andere.empty() ? 0 : *std::max_element(andere.begin(), andere.end()));
    std::vector<bool> kommtVor(static_cast<size_t>(groesster) + 1);
    for (const int32_t w : andere)
        kommtVor[static_cast<size_t>(w)] = true;
    std::vector<int32_t> stellen;
    stellen.reserve(folge.size());
    for (size_t i = 0; i < folge.size(); ++i)
        if (kommtVor[static_cast<size_t>(folge[i])]) stellen.push_back(static_cast<int32_t>(i));
    return stellen;
}

} // namespace

Treffer longestCommonSubsequence(std::span<const int32_t> a, std::span<const int32_t> b) {
    const std::vector<int32_t> stellenA = gemeinsame(a, b);
    const std::vector<int32_t> stellenB = gemeinsame(b, a);
    std::vector<int32_t> nurA(stellenA.size());
    std::vector<int32_t> nurB(stellenB.size());
    for (size_t i = 0; i < stellenA.size(); ++i)
        nurA[i] = a[static_cast<size_t>(stellenA[i])];
    for (size_t j = 0; j < stellenB.size(); ++j)
        nurB[j] = b[static_cast<size_t>(stellenB[j])];

    const auto n = static_cast<int32_t>(nurA.size());
    const auto m = static_cast<int32_t>(nurB.size());
    Suche suche{nurA.data(),
                nurB.data(),
                std::vector<int32_t>(size_t(n + m) + 1),
                std::vector<int32_t>(size_t(n + m) + 1),
                {}};
    teilen(suche, 0, n, 0, m);
    for (auto& [i, j] : suche.treffer) {
        i = stellenA[static_cast<size_t>(i)];
        j = stellenB[static_cast<size_t>(j)];
    }
    return std::move(suche.treffer);
}
