/*
 * Owns the objects of one list record and remembers how many were really read.
 */
#include "O4PackObjectArray.h"

#include <utility>

O4PackObjectArray::O4PackObjectArray() = default;

O4PackObjectArray::~O4PackObjectArray() = default;

void O4PackObjectArray::Append(std::unique_ptr<O4PackObject> object)
{
    mObjects.push_back(std::move(object));
}

void O4PackObjectArray::Clear()
{
    mObjects.clear();
    // The count describes the objects just removed.
    mReadCount = 0;
}
