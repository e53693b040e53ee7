#pragma once

#include <cstddef>
#include <typeinfo>

// dynamic_cast<To*>(from), remembered by the object's class: the engine's
// hooks find their text through the document's wrapper on every line or
// page they place, and a cast that walks the class tree each time costs as
// much as placing the line. Where To lies inside an object (or that it is
// not there) depends only on the object's most derived class, so the offset
// the cast applies is remembered for the last class met on each thread.
// From must appear once in the classes cast from (the wrapper's base does).
template <class To, class From> To* CastByDynamicType(From* from)
{
    if (!from)
        return nullptr;
    struct Remembered
    {
        const std::type_info* mType = nullptr;
        std::ptrdiff_t mOffset = 0;
        bool mFound = false;
    };
    thread_local Remembered last;
    const std::type_info* type = &typeid(*from);
    if (last.mType != type) {
        To* to = dynamic_cast<To*>(from);
        last.mFound = to != nullptr;
        last.mOffset =
            to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0;
        last.mType = type;
        return to;
    }
    if (!last.mFound)
        return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<char*>(from) + last.mOffset);
}
