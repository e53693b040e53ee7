// The requests a second start of the program sends to the running one, read
// as they arrive in pieces: a complete request names absolute paths only and
// encodes back into the same bytes.

#include "ProgramHandoffRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t end = 0; end <= size; end = end * 2 + 1) {
        const ProgramHandoffRequest request = DecodeProgramHandoffRequest(bytes.substr(0, end));
        if (request.mState != ProgramHandoffRequest::State::kComplete) {
            if (!request.mFiles.empty())
                std::abort();
            continue;
        }
        for (const std::string& file : request.mFiles)
            if (file.empty() || file.front() != '/')
                std::abort();
        if (EncodeProgramHandoffRequest(request.mFiles) != bytes.substr(0, end))
            std::abort();
    }
    const ProgramHandoffRequest whole = DecodeProgramHandoffRequest(bytes);
    if (whole.mState == ProgramHandoffRequest::State::kComplete &&
        EncodeProgramHandoffRequest(whole.mFiles) != bytes)
        std::abort();
    return 0;
}
