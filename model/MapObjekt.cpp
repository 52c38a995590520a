// SPDX-License-Identifier: MIT
#include "MapObjekt.h"

#include <cassert>
#include <new>

namespace {

void* ausFreispeicher(std::size_t bytes) {
    return ::operator new(bytes);
}

// Unsized: clang gives the sized form only with -fsized-deallocation.
void inFreispeicher(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

Slotspeicher speicher{ausFreispeicher, inFreispeicher};
std::size_t ausgegeben = 0; // blocks of speicher not given back yet

} // namespace

void Slotspeicher_Setzen(Slotspeicher neu) {
    // A map made before would give its blocks to a pair that did not make them.
    assert(ausgegeben == 0 && "the records' memory is set before the first map");
    speicher = neu;
}

void* MapObjekteDetail::Slots_Anfordern(std::size_t bytes) {
    void* const block = speicher.Anfordern(bytes);
    ++ausgegeben;
    return block;
}

void MapObjekteDetail::Slots_Freigeben(void* block, std::size_t bytes) noexcept {
    --ausgegeben;
    speicher.Freigeben(block, bytes);
}

void MapObjekte::push_back(MapObjekt objekt) {
    insert(size(), std::move(objekt));
}

void MapObjekte::insert(size_t i, MapObjekt objekt) {
    assert(i >= 1 && i <= size() && size() <= size_t{MaxObjekte});
    uint16_t slot = 0;
    if (frei.empty()) {
        slot = static_cast<uint16_t>(plaetze.size());
        plaetze.push_back(std::move(objekt));
    } else {
        slot = frei.back();
        frei.pop_back();
        plaetze[slot] = std::move(objekt);
    }
    ordnung.insert(ordnung.begin() + static_cast<std::ptrdiff_t>(i), slot);
}

void MapObjekte::erase(size_t i) {
    assert(i >= 1 && i < size());
    // The record keeps its memory for the next object appended into its slot.
    frei.push_back(ordnung[i]);
    ordnung.erase(ordnung.begin() + static_cast<std::ptrdiff_t>(i));
}

void MapObjekte::resize(size_t anzahl) {
    assert(anzahl >= 1 && anzahl <= size_t{MaxObjekte} + 1);
    plaetze.resize(anzahl);
    ordnung.resize(anzahl);
    for (size_t i = 0; i < anzahl; ++i)
        ordnung[i] = static_cast<uint16_t>(i);
    frei.clear();
}

void MapObjekte::Ordnung_Setzen(const std::vector<uint16_t>& neu) {
    assert(neu.size() == ordnung.size() && neu.front() == 0);
    ordnung = neu;
}

std::vector<int16_t> MapObjekte::Indizes() const {
    std::vector<int16_t> index(plaetze.size(), 0);
    for (size_t i = 1; i < ordnung.size(); ++i)
        index[ordnung[i]] = static_cast<int16_t>(i);
    return index;
}

bool operator==(const MapObjekte& a, const MapObjekte& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}
