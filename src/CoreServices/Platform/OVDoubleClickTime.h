#pragma once

#include <cstdint>

// The platform's double-click interval in units of 100 microseconds (the
// interval in seconds times 10000), as the click counter uses it.
std::int32_t GetDoubleClickTime();
