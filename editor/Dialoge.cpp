// SPDX-License-Identifier: MIT
#include "Dialoge.h"

Dialoge Dialoge::echte() { return {}; }
