// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the map reader; every file that loads must survive save and reload,
// and the early end of a load must agree with the reader.
#include "Rundreise.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const auto& [name, fault] : {std::pair{"round trip", roundTripFault(file)},
                                      std::pair{"early refusal", earlyRefusalFault(file)}}) {
        if (!fault.empty()) {
            std::fprintf(stderr, "%s: %s\n", name, fault.c_str());
            std::abort();
        }
    }
    return 0;
}
