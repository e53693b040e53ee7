// The rows a cast-list table receives in a drag, from any drag source: the
// first byte picks the drop row, the rest is the dragged data.

#include "FuzzSupport.h"
#include "OVCastList.h"
#include "OVCastListDragData.h"

#include <optional>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int dropRow = static_cast<int>(static_cast<std::int8_t>(data[0]));
    const std::optional<std::vector<int>> rows =
        OVCastListDragData::Decode(TextOf(data + 1, size - 1));
    if (!rows)
        return 0;
    OVCastList castList;
    for (const char* name : {"ALICE", "BOB", "CARL", "DORA", "EVE"})
        castList.AppendMember(OVCastMember(name, "", true));
    OVCastListDragData::ApplyDrop(castList, *rows, dropRow);
    if (castList.Size() != 5)
        throw std::logic_error("a drop lost or made a member");
    return 0;
}
