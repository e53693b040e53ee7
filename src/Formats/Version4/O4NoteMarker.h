#pragma once

#include "O4PackObject.h"

#include <cstdint>

// A script-note marker: name, marker character (its low 8 bits), ID and
// whether it is the list's first.
class O4NoteMarker : public O4PackObject
{
public:
    O4NoteMarker();
    ~O4NoteMarker() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::int16_t mMarker = 0;
    std::int32_t mID = 0;
    std::int16_t mFirst = 0;
};
