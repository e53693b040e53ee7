/*
 * Converts the script's macro list to XML and back, each macro carrying a nested alias. Two
 * conversions lose information by themselves: an empty name is written as "None", and an
 * activate-in list becomes one child per name. Writing therefore adds a marker or the exact text
 * where the plain form would read back differently, and reading looks at those first. Both
 * directions share ListedActivateIn, which depends on the element list, so that list must already
 * hold the script's elements when macros are read.
 */
#include "OVXMLMacrosNode.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVMacroObject.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLValueCodecs.h"

#include <cstdint>
#include <string>

namespace {

const std::string kMacros = "Macros";
const std::string kMacro = "Macro";
const std::string kMacroName = "Name";
const std::string kShortcut = "Shortcut";
const std::string kMacroElement = "Element";
const std::string kMacroText = "Text";
const std::string kTransition = "Transition";
const std::string kAlias = "Alias";
const std::string kSmartReplace = "SmartReplace";
const std::string kConfirm = "Confirm";
const std::string kWordOnly = "WordOnly";
const std::string kMatchCase = "MatchCase";
const std::string kActivateIn = "ActivateIn";
const std::string kNone = "None";
// Only with "Yes", beside a "None" that is an element's name, not the lack
// of one.
const std::string kElementNamedNone = "ElementNamedNone";
const std::string kTransitionNamedNone = "TransitionNamedNone";
// The activate-in text as the macro holds it, for when the children alone
// would not give it back.
const std::string kActivateInText = "ActivateInText";

// Each element name of an activate-in list ends with this byte.
constexpr char kNameEnd = '\xFF';

// Used alone for the shortcut, and through WriteName for names that could themselves be "None".
std::string OrNone(const std::string& text)
{
    return text.empty() ? kNone : text;
}

// The name as written by OrNone, with the mark of a real "None".
void WriteName(OVXMLNodeAccess& node, const std::string& attribute, const std::string& marker,
               const std::string& name)
{
    node.SetAttribute(attribute, OrNone(name));
    // An empty name gives just "None"; an element really called "None" gives the same text plus
    // the marker, which is how ReadName tells the two apart.
    if (name == kNone)
        node.SetAttribute(marker, BoolToString(true));
}

std::string ReadName(const OVXML& xml, const std::string& attribute, const std::string& marker)
{
    const std::string name = xml.GetAttribute(attribute);
    // "None" without a true marker becomes the empty name. The marker has no effect beside another
    // name.
    if (name == kNone && !StringToBool(xml.GetAttribute(marker), false))
        return std::string();
    return name;
}

// The element names of an activate-in list, empty ones left out.
std::vector<std::string> ActivateInNames(const std::string& list)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    // The bound includes list.size() so that an empty list or one ending in the end byte passes
    // through once more and then stops, as start becomes size + 1. With E for the end byte, "AEEB"
    // gives end 1 and "A", then end 2 with nothing between, then no end byte, so end is 4 and "B"
    // is taken.
    while (start <= list.size()) {
        std::string::size_type end = list.find(kNameEnd, start);
        // A last name without its end byte still counts; it runs to the end of the text.
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Pairs an attribute with its bit so that writing and reading walk the same table. The attribute
// is held by reference, so it must refer to a string that outlives the table, as the constants
// above do.
struct AliasFlag
{
    const std::string& mAttribute;
    std::int32_t mBit;
};

// In the order of the attributes.
const AliasFlag kAliasFlags[] = {
    {kSmartReplace, OVMacroObject::kSmartReplace},
    {kConfirm, OVMacroObject::kConfirm},
    {kWordOnly, OVMacroObject::kWordOnly},
    {kMatchCase, OVMacroObject::kMatchCase},
};

} // namespace

OVXMLMacrosNode::OVXMLMacrosNode(OVXML* xml, std::vector<OVMacroObject>* macros,
                                 OVElementList* elements)
    : mXML(xml), mMacros(macros), mElements(elements)
{}

OVXMLMacrosNode::~OVXMLMacrosNode() = default;

void OVXMLMacrosNode::Write()
{
    const OVXMLNewNode macros(*mXML, kMacros);
    for (const OVMacroObject& macro : *mMacros)
        WriteMacro(macro);
}

void OVXMLMacrosNode::WriteMacro(const OVMacroObject& macro)
{
    // Stays open until the method returns, so the "Alias" made by WriteAlias lands inside this
    // "Macro".
    OVXMLNewNode node(*mXML, kMacro);
    node.SetAttribute(kMacroName, macro.GetName());
    node.SetAttribute(kShortcut, OrNone(macro.GetShortcutDisplay()));
    WriteName(node, kMacroElement, kElementNamedNone, macro.GetElement());
    node.SetAttribute(kMacroText, macro.GetText());
    WriteName(node, kTransition, kTransitionNamedNone, macro.GetTransition());
    WriteAlias(macro);
}

void OVXMLMacrosNode::WriteAlias(const OVMacroObject& macro)
{
    OVXMLNewNode alias(*mXML, kAlias);
    alias.SetAttribute(kMacroText, macro.GetAliasText());
    for (const AliasFlag& flag : kAliasFlags)
        alias.SetAttribute(flag.mAttribute, BoolToString((macro.GetAliasFlags() & flag.mBit) != 0));
    // The names lose empty entries and any missing end byte; the comparison further down finds out
    // whether that mattered.
    std::vector<std::string> names = ActivateInNames(macro.GetActivateIn());
    // An alias that names no element is stored as working in all of them.
    if (names.empty()) {
        for (const OVElement& element : mElements->GetElements())
            names.push_back(element.GetName());
    }
    // Rebuilds the text a reader would assemble from the children, each name followed by its end
    // byte.
    std::string listed;
    for (const std::string& name : names)
        listed += name + kNameEnd;
    // Runs the reader's own conversion and compares. With elements A and B and E for the end byte,
    // an empty text lists "AEBE", which converts back to empty, so nothing is added. The text "A"
    // lists "AE", which differs, so the exact text is stored as well.
    if (ListedActivateIn(listed) != macro.GetActivateIn())
        alias.SetAttribute(kActivateInText, macro.GetActivateIn());
    // The children are written even when the exact text is present.
    for (const std::string& name : names) {
        OVXMLNewNode activateIn(*mXML, kActivateIn);
        activateIn.SetAttribute(kMacroElement, name);
    }
}

void OVXMLMacrosNode::Read()
{
    const OVXMLReadNode macros(*mXML, kMacros);
    if (!macros.Exists())
        return;
    // Cleared only once the element is known to exist; an empty "Macros" therefore leaves an empty
    // list.
    mMacros->clear();
    // Nothing to undo on this return: GoToParent below is paired with a successful GoToChild.
    if (!mXML->GoToChild(kMacro))
        return;
    do
        mMacros->push_back(ReadMacro());
    while (mXML->GoToNextNamedSibling(kMacro));
    // Puts the cursor back on "Macros" before the scoped node ends.
    mXML->GoToParent();
}

OVMacroObject OVXMLMacrosNode::ReadMacro() const
{
    OVMacroObject macro;
    macro.SetName(mXML->GetAttribute(kMacroName));
    const std::string shortcut = mXML->GetAttribute(kShortcut);
    // "None" leaves the new macro's shortcut untouched instead of being parsed as a key.
    if (shortcut != kNone)
        macro.SetShortcutFromText(shortcut);
    macro.SetElement(ReadName(*mXML, kMacroElement, kElementNamedNone));
    // The same attribute name is used on "Macro" and "Alias", and the cursor decides which one is
    // read. This call has to come before the alias node below moves the cursor.
    macro.SetText(mXML->GetAttribute(kMacroText));
    macro.SetTransition(ReadName(*mXML, kTransition, kTransitionNamedNone));
    const OVXMLReadNode alias(*mXML, kAlias);
    if (alias.Exists())
        ReadAlias(macro);
    return macro;
}

void OVXMLMacrosNode::ReadAlias(OVMacroObject& macro) const
{
    // Built from zero, so a flag whose attribute is missing or unreadable is off.
    std::int32_t flags = 0;
    for (const AliasFlag& flag : kAliasFlags) {
        if (StringToBool(mXML->GetAttribute(flag.mAttribute), false))
            flags |= flag.mBit;
    }
    macro.SetAliasFlags(flags);
    macro.SetAliasText(mXML->GetAttribute(kMacroText));
    // Tests for presence, not for content, so an attribute that is there but empty still wins over
    // the children.
    if (mXML->HasAttribute(kActivateInText)) {
        macro.SetActivateIn(mXML->GetAttribute(kActivateInText));
        return;
    }
    // Without children the macro keeps the activate-in text it was constructed with.
    if (!mXML->GoToChild(kActivateIn))
        return;
    std::string activateIn;
    // Collects the names in document order, since ListedActivateIn compares order as well as
    // content.
    do
        activateIn += mXML->GetAttribute(kMacroElement) + kNameEnd;
    while (mXML->GoToNextNamedSibling(kActivateIn));
    mXML->GoToParent();
    macro.SetActivateIn(ListedActivateIn(activateIn));
}

// Turns a full listing back into the empty text and returns anything else unchanged. With elements
// A and B, the names A, B give empty, while B, A or A alone stay as listed. The result changes
// when the element list does.
std::string OVXMLMacrosNode::ListedActivateIn(const std::string& listed) const
{
    // Every element in the list's order is how an alias naming none is
    // written.
    std::string everyElement;
    for (const OVElement& element : mElements->GetElements())
        everyElement += element.GetName() + kNameEnd;
    return listed == everyElement ? std::string() : listed;
}
