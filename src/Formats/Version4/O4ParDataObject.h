#pragma once

#include "O4PackObject.h"

#include <cstdint>
#include <string>

// What one paragraph carries: its range, number text, label, bookmark
// (optional in the record) and value. The three texts keep at most 32
// characters.
class O4ParDataObject : public O4PackObject
{
public:
    static constexpr std::size_t kLongestText = 32;

    O4ParDataObject();
    ~O4ParDataObject() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::int32_t mStart = 0;
    std::int32_t mEnd = 0;
    std::string mNumber;
    std::string mLabel;
    std::string mBookmark;
    std::int32_t mValue = 0;
};
