// SPDX-License-Identifier: MIT
// Transparent huge pages are only given to memory that asks for them (madvise), and the free
// store offers no way to ask before it touches the memory: the blocks are mapped here.
#include "Seitenspeicher.h"

#include "MapObjekt.h"

#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <new>

namespace {

// The size of a large page, 0 where the system has none.
std::size_t grosseSeite() {
    static const std::size_t groesse = [] {
        std::ifstream datei("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
        std::size_t bytes = 0;
        return datei >> bytes ? bytes : 0;
    }();
    return groesse;
}

std::uintptr_t aufgerundet(std::uintptr_t wert, std::size_t schritt) {
    return (wert + schritt - 1) / schritt * schritt;
}

bool gross(std::size_t bytes) {
    return grosseSeite() != 0 && bytes >= grosseSeite();
}

void* anfordern(std::size_t bytes) {
    if (!gross(bytes)) return ::operator new(bytes);
    const std::size_t seite = grosseSeite();
    const std::size_t laenge = aufgerundet(bytes, seite);
    // One page more than needed, so that a block starting on a large page's border can be cut
    // out of it; the rest is given back at once.
    void* const roh =
        ::mmap(nullptr, laenge + seite, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (roh == MAP_FAILED) throw std::bad_alloc();
    const auto anfang = reinterpret_cast<std::uintptr_t>(roh);
    const std::uintptr_t block = aufgerundet(anfang, seite);
    if (block != anfang) ::munmap(roh, block - anfang);
    if (const std::uintptr_t hinten = anfang + seite - block; hinten != 0)
        ::munmap(reinterpret_cast<void*>(block + laenge), hinten);
    // Only advice: where the kernel has no large page free, small ones back the block.
    ::madvise(reinterpret_cast<void*>(block), laenge, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(block);
}

void freigeben(void* block, std::size_t bytes) noexcept {
    if (!gross(bytes)) {
        ::operator delete(block);
        return;
    }
    ::munmap(block, aufgerundet(bytes, grosseSeite()));
}

} // namespace

void Grosse_Seiten_Nutzen() {
    Slotspeicher_Setzen({anfordern, freigeben});
}
