#pragma once

#include <cstdint>

// The signature words that open the application's data streams, asked of the
// application object on first use and kept for the life of the process.
std::uint32_t GetDataStreamSignature();
// The signature of secure documents.
std::uint32_t GetSecureDataStreamSignature();
