#pragma once

#include <optional>
#include <string>
#include <vector>

class OVCastList;

// The rows a cast-list table drags, as the bytes put on the clipboard under
// "CastListDragAndDropDataType": a big-endian int32 count, then that many
// big-endian int32 row indexes. The bytes come back from any drag source, so
// reading them trusts nothing.
class OVCastListDragData
{
public:
    static constexpr const char* kMimeType = "CastListDragAndDropDataType";

    static std::string Encode(const std::vector<int>& rows);
    // Null for bytes of any other shape: short, long, or a negative count.
    static std::optional<std::vector<int>> Decode(const std::string& bytes);

    // Moves the member at the first dragged row before the member at the
    // drop row; a drop row at or past the end (or -1, below the last row)
    // moves it to the end. False, and nothing moved, without rows or when
    // the first row is outside the list.
    static bool ApplyDrop(OVCastList& castList, const std::vector<int>& rows, int dropRow);
};
