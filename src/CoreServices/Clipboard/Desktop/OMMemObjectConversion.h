#pragma once

#include <QByteArray>

#include <memory>

class OVMemObject;

// Byte blocks between the program's memory objects and Qt's byte arrays.

// A new memory object holding a copy of the bytes, positioned at 0.
std::unique_ptr<OVMemObject> MemObjectFromByteArray(const QByteArray& bytes);
// A copy of every byte of the object, whatever its position.
QByteArray ByteArrayFromMemObject(const OVMemObject& memory);
