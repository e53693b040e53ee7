#pragma once

#include "OVElement.h"

#include <string>

// What an element's name makes of it: the type code, the code of the element
// that Tab leads to, and the type's label. One shared object per type lives
// for the whole run; elements point at them and never own them. The invalid
// type (code 0) marks an element whose type is not resolved yet.
class OVElement::OVElementType
{
public:
    explicit OVElementType(int typeCode);
    OVElementType(const OVElementType&) = delete;
    OVElementType& operator=(const OVElementType&) = delete;
    virtual ~OVElementType();

    // Tab's step from a paragraph of this type; backward when Shift is held,
    // empty when the paragraph holds no text. The base stays on its own type.
    virtual int GetNextTypeCode(bool backward, bool empty) const;
    // The type's label ("Additional Strings" text); not always the display
    // name of the type's own standard element.
    virtual std::string GetDisplayName() const;

    int GetTypeCode() const { return mTypeCode; }

    // The shared object of a code; the invalid object for a code that names
    // no type (11 among them).
    static const OVElementType* GetShared(int typeCode);
    // The shared object of a standard name, compared exactly, in the order
    // General, Scene Heading, Action, Character, Parenthetical, Dialogue,
    // Transition, Cast List, Act, Shot; null for any other name.
    static const OVElementType* FindByStandardName(const std::string& name);

private:
    int mTypeCode;
};
