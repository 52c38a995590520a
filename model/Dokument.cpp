// SPDX-License-Identifier: MIT
#include "Dokument.h"
