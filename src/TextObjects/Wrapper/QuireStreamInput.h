#pragma once

#include <cstdint>

// The engine's input procedure over an OVIStream (the reference): bytes for
// the engine's reader come from the stream, and what the reader asks beyond
// the stream's read limit answers the end of input instead of reading on, so
// corrupt data never reads past its buffer or throws inside the engine.
std::int32_t QuireStreamInput(void* data, std::int16_t verb, std::int32_t* position,
                              std::int32_t* length, void* reference);
