/*
 * Turns dragged row indexes into bytes and back, and applies a drop to the cast list. Encode and
 * Decode go through one pair of int32 helpers, which have to agree on the byte order. ApplyDrop
 * takes a decoded row vector and moves one member, however many rows were dragged.
 */
#include "OVCastListDragData.h"

#include "OVCastList.h"

#include <cstddef>
#include <cstdint>

namespace {

void AppendCastDragInt(std::string& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

std::int32_t ReadCastDragInt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t bits = 0;
    // Going through unsigned char keeps a byte such as 0xFF from sign-extending over the bits
    // already gathered.
    for (std::size_t i = 0; i < 4; ++i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<std::int32_t>(bits);
}

} // namespace

std::string OVCastListDragData::Encode(const std::vector<int>& rows)
{
    std::string bytes;
    AppendCastDragInt(bytes, static_cast<std::int32_t>(rows.size()));
    for (int row : rows)
        AppendCastDragInt(bytes, row);
    return bytes;
}

std::optional<std::vector<int>> OVCastListDragData::Decode(const std::string& bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    const std::int32_t count = ReadCastDragInt(bytes, 0);
    // The size is divided rather than the count multiplied, so a huge count cannot overflow. For
    // 12 bytes the count must be 2; 13 bytes pass the division but fail the remainder test.
    if (count < 0 || (bytes.size() - 4) / 4 != static_cast<std::size_t>(count) ||
        (bytes.size() - 4) % 4 != 0)
        return std::nullopt;
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        rows.push_back(ReadCastDragInt(bytes, 4 + static_cast<std::size_t>(i) * 4));
    return rows;
}

bool OVCastListDragData::ApplyDrop(OVCastList& castList, const std::vector<int>& rows, int dropRow)
{
    const int size = static_cast<int>(castList.Size());
    if (rows.empty() || rows.front() < 0 || rows.front() >= size)
        return false;
    // Below the last row, or past it: the end.
    const int destination = dropRow < 0 || dropRow > size ? size : dropRow;
    castList.MoveMember(rows.front(), destination);
    return true;
}
