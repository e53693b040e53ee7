#pragma once

#include "QuireTransfer.h"

#include <cstdint>

// What a stream holds, told from its first bytes.
constexpr std::int16_t kQuireUnknownStream = 0;
constexpr std::int16_t kQuireRtfStream = 2;
constexpr std::int16_t kQuireKeyedStream = 3;
constexpr std::int16_t kQuireBinaryTextStream = 4;

// Without an input procedure the reference is an open file stream.
std::int16_t quire_identify_stream(void* reference, quire_transfer_proc input,
                                   std::int32_t position);
// 0 when the stream starts with that header at position, else 769.
std::int32_t quire_check_rtf_header(void* reference, quire_transfer_proc input,
                                    std::int32_t position);
std::int32_t quire_check_binary_header(void* reference, quire_transfer_proc input,
                                       std::int32_t position);
