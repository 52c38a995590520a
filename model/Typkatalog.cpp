// SPDX-License-Identifier: MIT
#include "Typkatalog.h"
