/*
 * Checks how dragged cast rows become bytes and what dropping them does to a cast list. Encode and
 * Decode are tested against each other and against fixed bytes. ApplyDrop gets its row numbers
 * directly, so the move is tested apart from the byte format.
 */
#include "OVCastListDragData.h"

#include "CastListTestSupport.h"
#include "OVCastList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(CastListDragDataTest, RowsRoundTripAndDamagedBytesAreRefused)
{
    for (const std::vector<int>& rows : std::vector<std::vector<int>>{{}, {2}, {0, 5, -3}})
        EXPECT_EQ(OVCastListDragData::Decode(OVCastListDragData::Encode(rows)), rows);
    // 258 is 0x0102, so its big-endian word ends in 1, 2 after a count word of 1. The explicit
    // length keeps the zero bytes.
    EXPECT_EQ(OVCastListDragData::Encode({258}), std::string("\0\0\0\1\0\0\1\2", 8));

    // The count must match the bytes exactly: a cut count, a missing row, a trailing byte and
    // counts far beyond the data are all refused.
    const std::vector<std::string> damaged{"",
                                           std::string("\0\0\0", 3),
                                           std::string("\0\0\0\1", 4),
                                           std::string("\0\0\0\1\0\0\0\2\0", 9),
                                           std::string("\xFF\xFF\xFF\xFF", 4),
                                           std::string("\x7F\xFF\xFF\xFF\0\0\0\0", 8)};
    for (const std::string& bytes : damaged)
        EXPECT_EQ(OVCastListDragData::Decode(bytes), std::nullopt) << bytes.size();
}

TEST(CastListDragDataTest, ADropMovesTheFirstDraggedRowAndRefusesRowsOutsideTheList)
{
    struct DragDropCase
    {
        std::vector<int> mRows;
        int mDropRow;
        bool mMoved;
        std::vector<std::string> mNames;
    };
    // The drop row is counted before the move: A dropped at 2 lands before C. For {0, 3} A alone
    // moves, and drop rows -1 and 40 both mean the end.
    const std::vector<DragDropCase> cases{
        {{2}, 0, true, {"C", "A", "B", "D"}},    {{0}, 2, true, {"B", "A", "C", "D"}},
        {{0, 3}, 4, true, {"B", "C", "D", "A"}}, {{1}, -1, true, {"A", "C", "D", "B"}},
        {{1}, 40, true, {"A", "C", "D", "B"}},   {{3}, 3, true, {"A", "B", "C", "D"}},
        {{4}, 0, false, {"A", "B", "C", "D"}},   {{-1}, 0, false, {"A", "B", "C", "D"}},
        {{}, 0, false, {"A", "B", "C", "D"}},
    };
    for (const DragDropCase& each : cases) {
        OVCastList list;
        for (const char* name : {"A", "B", "C", "D"})
            list.AppendMember(OVCastMember(name, "", true));
        EXPECT_EQ(OVCastListDragData::ApplyDrop(list, each.mRows, each.mDropRow), each.mMoved)
            << each.mDropRow;
        EXPECT_EQ(Members(list), each.mNames) << each.mDropRow;
    }
}
