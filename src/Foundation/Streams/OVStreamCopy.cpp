/*
 * Moves bytes from a reader to a writer in blocks, after checking that the reader can supply the
 * whole count.
 */
#include "OVStreamCopy.h"

#include "OVException.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStreamIMP.h"

#include <algorithm>

void CopyStreamBytes(OVOStream& writer, OVIStream& reader, std::int32_t count)
{
    if (count < 1)
        return;
    // Checked up front so that no byte of an unfilled buffer is ever written.
    if (!reader.IsGood() || count > reader.GetReadLimit() - reader.GetPosition())
        throw OVException("Corrupted file", 0);
    char buffer[1024];
    while (count > 0) {
        // A count of 2500 goes as 1024, 1024 and 452.
        const std::int32_t chunk = std::min<std::int32_t>(count, sizeof buffer);
        reader.ReadBytes(buffer, chunk);
        writer.WriteBytes(buffer, chunk);
        count -= chunk;
    }
}

void CopyStream(OVIStream& reader, OVOStream& writer)
{
    reader.Rewind();
    // Starts the copy at the store's first byte, wherever Rewind leaves the position.
    reader.GetIMP()->SetPosition(0);
    CopyStreamBytes(writer, reader, reader.GetSize());
}
