// SPDX-License-Identifier: MIT
// The map object record and the object array of a map.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// One map object: its type number and its sixteen properties, every one held as text exactly as
// typed or read (Windows-1252 bytes). A field that nothing has set is empty.
struct MapObjekt {
    std::string Typ;
    std::string X, Y, Width, DivWidth, Height, DivHeight, Kapazitaet, Toetlich, Textur, ID,
        MaxLinks, MaxRechts, MaxUnten, MaxOben, VX, VY;

    friend bool operator==(const MapObjekt&, const MapObjekt&) = default;
};

// The sixteen properties by index 0..15, in record order (the order of the property panel).
inline constexpr std::array<std::string MapObjekt::*, 16> Eigenschaften = {
    &MapObjekt::X,        &MapObjekt::Y,         &MapObjekt::Width,      &MapObjekt::DivWidth,
    &MapObjekt::Height,   &MapObjekt::DivHeight, &MapObjekt::Kapazitaet, &MapObjekt::Toetlich,
    &MapObjekt::Textur,   &MapObjekt::ID,        &MapObjekt::MaxLinks,   &MapObjekt::MaxRechts,
    &MapObjekt::MaxUnten, &MapObjekt::MaxOben,   &MapObjekt::VX,         &MapObjekt::VY};

// The first six of them are the box's place and size: texts that must be numbers for the panel
// to take an edit of the object.
inline constexpr size_t Geometriefelder = 6;

// Their names as the record spells them (kwelmor-map shows and compares properties by these).
inline constexpr std::array<std::string_view, 16> Eigenschaftsnamen = {
    "X",      "Y",  "Width",    "DivWidth",  "Height",   "DivHeight", "Kapazitaet", "Toetlich",
    "Textur", "ID", "MaxLinks", "MaxRechts", "MaxUnten", "MaxOben",   "VX",         "VY"};

// Where the maps take the memory for their records: the free store, unless a program sets a pair
// of its own, once, before it makes its first map (the editor gives large blocks large pages):
// a block must go back to the pair it came from, which Slotspeicher_Setzen asserts. Freigeben is
// given each block with the size it was asked for.
struct Slotspeicher {
    void* (*Anfordern)(std::size_t bytes);
    void (*Freigeben)(void* block, std::size_t bytes) noexcept;
};
void Slotspeicher_Setzen(Slotspeicher speicher);

namespace MapObjekteDetail {

// A block from the pair set, counted until it is given back.
void* Slots_Anfordern(std::size_t bytes);
void Slots_Freigeben(void* block, std::size_t bytes) noexcept;

// The maps' records taken from the pair set.
template <class T> struct Slotallokator {
    using value_type = T;
    Slotallokator() = default;
    template <class U> Slotallokator(const Slotallokator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(Slots_Anfordern(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { Slots_Freigeben(block, n * sizeof(T)); }
    friend bool operator==(const Slotallokator&, const Slotallokator&) noexcept { return true; }
};

} // namespace MapObjekteDetail

// A map holds at most this many objects, one fewer than the largest 16-bit index.
inline constexpr int16_t MaxObjekte = 32766;

// The objects of a map: index 0 never holds an object, the objects are at 1..N in map order.
// Each record stays in the slot where it was made or read; the map order is an array of slot
// numbers. Deleting, swapping and sorting move two bytes per object instead of seventeen texts,
// and a pass over every record can walk the slots in memory order (Je_Slot) instead of jumping
// through memory in map order. Indexing and iterating go by map index, as in a plain array.
class MapObjekte {
public:
    MapObjekte() : plaetze(1), ordnung(1, 0) {}

    MapObjekt& operator[](size_t i) { return plaetze[ordnung[i]]; }
    const MapObjekt& operator[](size_t i) const { return plaetze[ordnung[i]]; }
    MapObjekt& front() { return (*this)[0]; }
    const MapObjekt& front() const { return (*this)[0]; }
    MapObjekt& back() { return (*this)[size() - 1]; }
    const MapObjekt& back() const { return (*this)[size() - 1]; }
    // N + 1, index 0 included.
    size_t size() const { return ordnung.size(); }

    // Appends at index N + 1, in a slot a deleted object left or in a new one.
    void push_back(MapObjekt objekt);
    // The same at index i (1..N + 1): the objects from i on move one place back.
    void insert(size_t i, MapObjekt objekt);
    // Removes index i (1..N); the objects behind it move one place forward.
    void erase(size_t i);
    void swap(size_t a, size_t b) { std::swap(ordnung[a], ordnung[b]); }
    // The map of anzahl - 1 empty-to-be objects in memory order, reusing the records' memory:
    // a reader overwrites every text of each.
    void resize(size_t anzahl);

    // The slot of index i, and how many slots there are (a slot number is below this).
    uint16_t Slot(size_t i) const { return ordnung[i]; }
    size_t Slotzahl() const { return plaetze.size(); }
    // The map order, the slot of each index 0..N; an order it gave can be put back while the map
    // holds the same objects in the same slots (a step that reorders keeps this, not the records).
    const std::vector<uint16_t>& Ordnung() const { return ordnung; }
    void Ordnung_Setzen(const std::vector<uint16_t>& neu);
    // Calls f(index, record) for the objects 1..N in the order of their slots in memory.
    template <class F> void Je_Slot(F&& f);
    template <class F> void Je_Slot(F&& f) const;

    template <bool Konstant> class Iterator;
    void erase(Iterator<false> stelle);
    Iterator<false> begin();
    Iterator<false> end();
    Iterator<true> begin() const;
    Iterator<true> end() const;

    // Equal when the records are equal index by index, wherever they are held.
    friend bool operator==(const MapObjekte& a, const MapObjekte& b);

private:
    std::vector<MapObjekt, MapObjekteDetail::Slotallokator<MapObjekt>>
        plaetze;                   // slot 0 holds index 0, which is never an object
    std::vector<uint16_t> ordnung; // index -> slot
    std::vector<uint16_t> frei;    // slots of deleted objects, for the next ones appended

    // The index of every slot, 0 for a free one.
    std::vector<int16_t> Indizes() const;
};

// The empty map: index 0 alone.
inline MapObjekte Leere_Map() {
    return MapObjekte();
}

// N, the object count (the upper bound of the array).
inline int16_t Anzahl(const MapObjekte& objekte) {
    return static_cast<int16_t>(objekte.size() - 1);
}

// Random access by map index, as std::vector's iterators.
template <bool Konstant> class MapObjekte::Iterator {
public:
    using Map = std::conditional_t<Konstant, const MapObjekte, MapObjekte>;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = MapObjekt;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Konstant, const MapObjekt&, MapObjekt&>;
    using pointer = std::conditional_t<Konstant, const MapObjekt*, MapObjekt*>;

    Iterator() = default;
    Iterator(Map* mapDazu, difference_type stelle) : map(mapDazu), i(stelle) {}

    reference operator*() const { return (*map)[static_cast<size_t>(i)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type d) const { return *(*this + d); }
    Iterator& operator++() { return ++i, *this; }
    Iterator& operator--() { return --i, *this; }
    Iterator operator++(int) { return {map, i++}; }
    Iterator operator--(int) { return {map, i--}; }
    Iterator& operator+=(difference_type d) { return i += d, *this; }
    Iterator& operator-=(difference_type d) { return i -= d, *this; }
    friend Iterator operator+(Iterator a, difference_type d) { return a += d; }
    friend Iterator operator+(difference_type d, Iterator a) { return a += d; }
    friend Iterator operator-(Iterator a, difference_type d) { return a -= d; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.i - b.i; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.i == b.i; }
    friend bool operator<(const Iterator& a, const Iterator& b) { return a.i < b.i; }
    friend bool operator>(const Iterator& a, const Iterator& b) { return a.i > b.i; }
    friend bool operator<=(const Iterator& a, const Iterator& b) { return a.i <= b.i; }
    friend bool operator>=(const Iterator& a, const Iterator& b) { return a.i >= b.i; }

private:
    Map* map = nullptr;
    difference_type i = 0;
};

inline MapObjekte::Iterator<false> MapObjekte::begin() {
    return {this, 0};
}
inline MapObjekte::Iterator<false> MapObjekte::end() {
    return {this, static_cast<std::ptrdiff_t>(size())};
}
inline void MapObjekte::erase(Iterator<false> stelle) {
    erase(static_cast<size_t>(stelle - begin()));
}
inline MapObjekte::Iterator<true> MapObjekte::begin() const {
    return {this, 0};
}
inline MapObjekte::Iterator<true> MapObjekte::end() const {
    return {this, static_cast<std::ptrdiff_t>(size())};
}

template <class F> void MapObjekte::Je_Slot(F&& f) {
    const std::vector<int16_t> index = Indizes();
    for (size_t s = 1; s < plaetze.size(); ++s)
        if (index[s] != 0) f(index[s], plaetze[s]);
}

template <class F> void MapObjekte::Je_Slot(F&& f) const {
    const std::vector<int16_t> index = Indizes();
    for (size_t s = 1; s < plaetze.size(); ++s)
        if (index[s] != 0) f(index[s], plaetze[s]);
}
