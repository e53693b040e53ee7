#pragma once

#include <memory>
#include <string>

struct quire_unpack_walker;

// One record kind of the older version-4 files, as the engine's packed items
// carry it: the kind knows the order and the kind of its items. A fresh
// object has every number 0, every string empty, every colour black and
// every rectangle zero; an item a record lacks keeps that default.
class O4PackObject
{
public:
    O4PackObject();
    virtual ~O4PackObject();

    O4PackObject(const O4PackObject&) = delete;
    O4PackObject& operator=(const O4PackObject&) = delete;

    virtual void SetName(const std::string& name);
    virtual std::string GetName() const;
    // Appends the object's items in the order of its record; the base has
    // none. The program writes no version-4 file: only files built for
    // checking the reader are packed.
    virtual void Pack(quire_unpack_walker* walker);
    // Reads the object's items in the order of its record; the base reads
    // none.
    virtual void Unpack(quire_unpack_walker* walker);
    // A new object of the same kind at its defaults: nothing is copied.
    virtual std::unique_ptr<O4PackObject> Clone() const;

protected:
    std::string mName;
};
