#pragma once

#include <cstdint>
#include <memory>

class OVXML;
class OVXMLText;

// Reads one element of a saved document into the model, then its children,
// each through a reader the factory picks by the child's name. The cursor
// stands on the element when Read starts and again when it ends. A reader
// lives for one element.
class OVXMLNodeReader
{
public:
    // The factory is borrowed; it may be null only where the element never
    // has children to walk.
    OVXMLNodeReader(OVXMLText* factory, OVXML* xml);
    OVXMLNodeReader(const OVXMLNodeReader&) = delete;
    OVXMLNodeReader& operator=(const OVXMLNodeReader&) = delete;
    virtual ~OVXMLNodeReader();

    // Tick, attributes, content, Apply, then every child node in order: the
    // model is changed before any child is read.
    virtual void Read();

    // The nodes counted so far by every reader of the process.
    static std::int64_t GetTickCount();

protected:
    // What the element holds besides its attributes.
    virtual void ReadContent() = 0;
    virtual void ReadAttributes() = 0;
    // Applies what was read to the model.
    virtual void Apply() = 0;
    // Counts the node; every 20th posts "Increment Progress" by 20.
    virtual void Tick();

    // A reader that reads into a text of its own owns that text's factory.
    void AdoptFactory(std::unique_ptr<OVXMLText> factory);

    OVXMLText* GetFactory() const { return mFactory; }
    OVXML& GetXML() const { return *mXML; }

private:
    OVXMLText* mFactory;
    OVXML* mXML;
    std::unique_ptr<OVXMLText> mOwnedFactory;
};
