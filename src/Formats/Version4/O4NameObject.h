#pragma once

#include "O4PackObject.h"

// A name of a Scribefill list: its one item is the name.
class O4NameObject : public O4PackObject
{
public:
    O4NameObject();
    ~O4NameObject() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;
};
