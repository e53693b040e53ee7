#pragma once

#include "O4PackObject.h"

#include <cstddef>
#include <memory>
#include <vector>

// The objects of one list record, owned: they go with the list.
class O4PackObjectArray
{
public:
    O4PackObjectArray();
    virtual ~O4PackObjectArray();

    O4PackObjectArray(const O4PackObjectArray&) = delete;
    O4PackObjectArray& operator=(const O4PackObjectArray&) = delete;

    std::size_t GetCount() const { return mObjects.size(); }
    bool IsEmpty() const { return mObjects.empty(); }
    O4PackObject& GetAt(std::size_t index) const { return *mObjects.at(index); }
    // The object at the index as the list's kind; every object of a list
    // is a clone of one prototype.
    template <class Kind> Kind& GetAs(std::size_t index) const
    {
        return static_cast<Kind&>(GetAt(index));
    }
    void Append(std::unique_ptr<O4PackObject> object);
    void Clear();

    // How many of the objects, from the first, were read from a byte run of
    // the record; those behind a count larger than the runs present are
    // defaults no run described.
    std::size_t GetReadCount() const { return mReadCount; }
    void SetReadCount(std::size_t count) { mReadCount = count; }

private:
    std::vector<std::unique_ptr<O4PackObject>> mObjects;
    std::size_t mReadCount = 0;
};
