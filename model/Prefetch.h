// SPDX-License-Identifier: MIT
// Asking the processor for memory before it is used. The records of a sorted map lie anywhere in
// memory, so a pass in map order asks for the record some indexes ahead while it works on one.
// The standard library has no such call; GCC and Clang have one, elsewhere nothing is asked.
#pragma once

#include <cstddef>

// Every cache line of the bytes at address, for reading.
inline void prefetch(const void* address, std::size_t bytes) {
#if defined(__GNUC__)
    const auto* const anfang = static_cast<const char*>(address);
    for (std::size_t b = 0; b < bytes; b += 64)
        __builtin_prefetch(anfang + b);
    __builtin_prefetch(anfang + bytes - 1);
#else
    (void)address;
    (void)bytes;
#endif
}

// The cache line at address, to be written.
inline void prefetchForWrite(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
}
