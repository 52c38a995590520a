// SPDX-License-Identifier: MIT
#include "TextNumbers.h"
