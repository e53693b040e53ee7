#pragma once

#include "OVAssert.h"
#include "OVException.h"
#include "OVNamedValue.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// A list streamed the same way in every format: its count under "VectorSize",
// then each element under "Object_1", "Object_2" ... in vector order. The
// vector belongs to the caller. Reading replaces the vector's contents; an
// element whose key is missing comes back default-constructed. A stored count
// that is negative or larger than the bytes left throws "Corrupted file".
template <class T> class OVStreamObjectVector : public OVStreamObject
{
public:
    explicit OVStreamObjectVector(std::vector<T>* elements) : mElements(elements) {}

    void Write(OVOStream& stream) override
    {
        OV_ASSERT(mElements->size() <=
                  static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
        WriteNamedValue(stream, "VectorSize", static_cast<std::int32_t>(mElements->size()));
        for (std::size_t i = 0; i < mElements->size(); ++i)
            OVNamedValue<T>(&(*mElements)[i], GetElementKey(i)).Write(stream);
    }

    void Read(OVIStream& stream) override
    {
        std::int32_t count = 0;
        ReadNamedValue(stream, "VectorSize", count);
        // No writer stores a negative count: it is damage, like a count the
        // bytes left cannot hold.
        if (count < 0)
            throw OVException("Corrupted file", 0);
        stream.CheckItemCount(count, OVNamedValue<T>::kMinimumStoredSize);
        mElements->clear();
        for (std::int32_t i = 0; i < count; ++i) {
            T element{};
            OVNamedValue<T>(&element, GetElementKey(static_cast<std::size_t>(i))).Read(stream);
            mElements->push_back(std::move(element));
        }
    }

private:
    static std::string GetElementKey(std::size_t index)
    {
        return "Object_" + std::to_string(index + 1);
    }

    std::vector<T>* mElements;
};
