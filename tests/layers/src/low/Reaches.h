#pragma once

// A low layer reaching up, and a backend it does not own: both must be refused.
#include <sqlite3.h>

#include "src/high/Top.h"
#include "src/low/Own.h"
