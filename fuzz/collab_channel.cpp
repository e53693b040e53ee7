// A live session's channel as the network hands it bytes: the input, in
// chunks of sizes the input chooses, reaches a host's channel and a
// joiner's, neither of which knows anything the input could prove. Neither
// may hand on plain text, and neither may take more than a handshake's
// worth before failing.

#include "OVCollabSecureChannel.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string key(32, 'k');
    OVCollabSecureChannel host(OVCollabSecureChannel::Role::kHost, key);
    OVCollabSecureChannel joiner(OVCollabSecureChannel::Role::kJoiner, key);
    host.Send("acknowledgement");
    joiner.Send("add user");
    static_cast<void>(joiner.TakeOutgoing());
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t offset = 0;
    unsigned step = data[0] | 1u;
    std::size_t taken = 0;
    std::string plain;
    while (offset < bytes.size()) {
        const std::size_t take = std::min<std::size_t>(step, bytes.size() - offset);
        const std::string chunk = bytes.substr(offset, take);
        const bool hostOpen = host.Receive(chunk, plain);
        const bool joinerOpen = joiner.Receive(chunk, plain);
        static_cast<void>(host.TakeOutgoing());
        static_cast<void>(joiner.TakeOutgoing());
        taken += take;
        if (hostOpen && taken > OVCollabSecureChannel::kMaxHandshakeBytes)
            std::abort();
        if (!hostOpen && !joinerOpen)
            break;
        offset += take;
        step = (step * 5u + 3u) % 257u + 1u;
    }
    if (!plain.empty() || host.IsEstablished() || joiner.IsEstablished())
        std::abort();
    return 0;
}
