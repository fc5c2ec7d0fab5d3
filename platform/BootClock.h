#pragma once

#include <cstdint>

// Milliseconds on the system's clock that never goes back and keeps counting while the machine sleeps.
int64_t millisecondsSinceBoot();
