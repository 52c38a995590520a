// SPDX-License-Identifier: MIT
// A longest common subsequence of two sequences, for comparing maps object by object.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The positions (i, j) with a[i] == b[j], increasing in i and in j, of one longest common
// subsequence of a and b. The values are small numbers, 0 up to a little above the sizes of a
// and b (lines numbered by their text). Time grows with (size of a + size of b) times the number
// of elements that are not in the result, so two long sequences that differ in a few places
// take little more than one pass over them.
std::vector<std::pair<int32_t, int32_t>> longestCommonSubsequence(std::span<const int32_t> a,
                                                                  std::span<const int32_t> b);
