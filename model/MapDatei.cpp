// SPDX-License-Identifier: MIT
#include "MapDatei.h"
