#pragma once

// The public half of the release key that signs every update offer
// (Ed25519, 32 bytes in hexadecimal). The private half is never kept in the
// repository; see the README's "Updates" section.
inline constexpr const char* kUpdateSigningPublicKey =
    "4682c3bead855c9dc64a0697d62e8023c119a83efba71c11df91d2f35847591b";
