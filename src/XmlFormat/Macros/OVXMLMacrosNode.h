#pragma once

#include <string>
#include <vector>

class OVElementList;
class OVMacroObject;
class OVXML;

// The script's macros as the "Macros" element: one "Macro" per macro with
// its "Alias" and the elements the alias works in. Made on the stack for one
// call; the cursor, the macro list and the element list are borrowed.
class OVXMLMacrosNode
{
public:
    OVXMLMacrosNode(OVXML* xml, std::vector<OVMacroObject>* macros, OVElementList* elements);
    OVXMLMacrosNode(const OVXMLMacrosNode&) = delete;
    OVXMLMacrosNode& operator=(const OVXMLMacrosNode&) = delete;
    virtual ~OVXMLMacrosNode();

    // Appends "Macros" under the cursor's node. A missing shortcut, element
    // or transition is written "None" (an element really named so is marked
    // as such); an alias working in no element named is written as working
    // in every element of the list. When the "ActivateIn" children do not
    // give back the activate-in text exactly (empty names, a leading or
    // missing end byte, every element named one by one), "Alias" carries the
    // text as it is too. The cursor stays on its node.
    void Write();
    // Replaces the macro list by the cursor's child "Macros" when there is
    // one, else keeps it. "None" or nothing is no shortcut, no element and no
    // transition, unless marked as a name; the exact activate-in text wins
    // over the children, and children naming every element of the list in
    // its order are an alias naming none. The cursor stays on its node.
    void Read();

private:
    void WriteMacro(const OVMacroObject& macro);
    void WriteAlias(const OVMacroObject& macro);
    // The cursor on a "Macro".
    OVMacroObject ReadMacro() const;
    // The cursor on an "Alias".
    void ReadAlias(OVMacroObject& macro) const;
    // The activate-in text the "ActivateIn" children stand for, given their
    // names each with its end byte.
    std::string ListedActivateIn(const std::string& listed) const;

    OVXML* mXML;
    std::vector<OVMacroObject>* mMacros;
    OVElementList* mElements;
};
