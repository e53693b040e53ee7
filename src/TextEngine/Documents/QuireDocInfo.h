#pragma once

#include "QuireMemoryRef.h"
#include "QuireRect.h"

#include <cstdint>

// Page and column set-up. Fields are numbered as the keyed stream stores them.
struct quire_doc_info
{
    std::int32_t flags; // 1
    std::int32_t f2;
    std::int16_t f3;
    std::int16_t f4;
    std::int16_t f5;
    std::uint16_t f6;
    std::int32_t f7;
    std::int16_t f8;
    std::int16_t f9;
    std::int32_t f10;
    std::int32_t f11;
    quire_rect f12;
    quire_rect f13;
    quire_rect f14;
    std::int32_t f15;
    std::int16_t f16;
    std::int16_t f17;
    std::int16_t f18;
    std::uint8_t f19;
    std::uint8_t f20;
    std::int32_t f21;
    std::int32_t f22;
    std::int32_t f23;
    std::int16_t f24_27[4];
    std::int32_t f28;
    std::int32_t f29;
    std::uint8_t f30;
    std::uint8_t f31;
    std::int16_t f32;
    std::int32_t f33;
    std::int32_t f34;
    std::int32_t f35[10][2];
    quire_memory_ref f36[6];
    std::int32_t f37;
    quire_memory_ref f38;
    std::int32_t f39[7];
    std::int32_t f40[8];
    std::int32_t f41;
    // Pages as last decorated, so an edit can tell when the count changed.
    // Not stored.
    std::int32_t page_count;
};
