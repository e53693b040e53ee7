#pragma once

#include <cstdint>

// A failure frame lives in the stack of the operation that pushed it; the
// chain runs from the innermost frame outward.
struct quire_failure_frame
{
    quire_failure_frame* next;
};

// What a raise throws to resume the innermost frame. Deliberately not an
// std::exception: only a frame's handler may take it.
struct quire_failure
{
    std::int32_t code;
};
