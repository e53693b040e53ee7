#pragma once

#include <cstdint>

class OVIStream;
class OVOStream;

// Moves count bytes from the reader's position to the writer through a small
// buffer. Throws "Corrupted file" when the reader has fewer bytes left.
void CopyStreamBytes(OVOStream& writer, OVIStream& reader, std::int32_t count);

// Copies the reader's whole store, from its start, to the writer.
void CopyStream(OVIStream& reader, OVOStream& writer);
