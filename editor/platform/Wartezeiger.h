// SPDX-License-Identifier: MIT
// The wait cursor while a load or a save moves enough bytes to take a noticeable while.
#pragma once

#include <QtGlobal>

// The bytes from which a load or save shows it: what a slow disk reads in about 0.3 s. Below it,
// the cursor would only flicker.
inline constexpr qint64 Wartegroesse = qint64{32} << 20;

// The application's wait cursor, from the Bei() that shows it until this goes out of scope,
// whichever way the work ends.
class Wartezeiger {
public:
    Wartezeiger() = default;
    Wartezeiger(const Wartezeiger&) = delete;
    Wartezeiger& operator=(const Wartezeiger&) = delete;
    ~Wartezeiger();

    // Shows it, once, when bytes passes Wartegroesse.
    void Bei(qint64 bytes);

private:
    bool gezeigt = false;
};
