// SPDX-License-Identifier: MIT
// The records of a large map in large pages.
#pragma once

// From now on the maps take every block of records as large as a large page or larger from
// memory of their own that the kernel is asked to back with large pages: a new map then gets its
// memory 2 MiB at a time instead of 4 KiB at a time, and a pass over all records misses the
// address cache far less. Smaller blocks, and every block where the system has no large pages,
// come from the free store as before. Called once, before the first map is made.
void Grosse_Seiten_Nutzen();
