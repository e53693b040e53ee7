#pragma once

#include <string>

// One cell of a row of a dynamic table: the column it belongs to, the text
// shown and a number (a colour index, say) for columns that need one.
struct OVDynamicCell
{
    // The key of the cell that identifies its row.
    static constexpr const char* kUniqueIdKey = "UniqueId";
    static constexpr float kNoNumber = -1.0f;

    OVDynamicCell() = default;
    OVDynamicCell(const std::string& key, const std::string& value, float number = kNoNumber)
        : mKey(key), mValue(value), mNumber(number)
    {}
    bool operator==(const OVDynamicCell& other) const = default;

    std::string mKey;
    std::string mValue;
    float mNumber = kNoNumber;
};
