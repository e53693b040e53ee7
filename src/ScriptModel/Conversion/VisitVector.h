#pragma once

#include "OVStreamObject.h"
#include "OVStreamObjectVisitor.h"

#include <vector>

// Hands each element of a list of stream objects to the visitor, in order;
// the visitor sees the element's stream-object part. A null list or visitor
// visits nothing.
template <class T> void VisitVector(std::vector<T>* elements, OVStreamObjectVisitor* visitor)
{
    if (elements == nullptr || visitor == nullptr)
        return;
    for (T& element : *elements)
        visitor->Visit(static_cast<OVStreamObject*>(&element));
}
