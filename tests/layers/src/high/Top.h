#pragma once

#include "src/low/Own.h"
