#pragma once

class OVXML;
class OVXMLUserDataCollection;

// Writes a collection's kept elements back as they were read.
class OVXMLUserDataNodeWriter
{
public:
    OVXMLUserDataNodeWriter() = default;
    OVXMLUserDataNodeWriter(const OVXMLUserDataNodeWriter&) = delete;
    OVXMLUserDataNodeWriter& operator=(const OVXMLUserDataNodeWriter&) = delete;
    virtual ~OVXMLUserDataNodeWriter();

    // Appends each item's element under the cursor's node, in the
    // collection's order; nothing for an empty collection. The cursor does
    // not move.
    virtual void Write(OVXML& xml, const OVXMLUserDataCollection& collection);
};
