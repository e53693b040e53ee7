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

// Each element name of an activate-in list ends with this byte.
constexpr char kNameEnd = '\xFF';

std::string OrNone(const std::string& text)
{
    return text.empty() ? kNone : text;
}

// The element names of an activate-in list, empty ones left out.
std::vector<std::string> ActivateInNames(const std::string& list)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    while (start <= list.size()) {
        std::string::size_type end = list.find(kNameEnd, start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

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
    OVXMLNewNode node(*mXML, kMacro);
    node.SetAttribute(kMacroName, macro.GetName());
    node.SetAttribute(kShortcut, OrNone(macro.GetShortcutDisplay()));
    node.SetAttribute(kMacroElement, OrNone(macro.GetElement()));
    node.SetAttribute(kMacroText, macro.GetText());
    node.SetAttribute(kTransition, OrNone(macro.GetTransition()));
    WriteAlias(macro);
}

void OVXMLMacrosNode::WriteAlias(const OVMacroObject& macro)
{
    OVXMLNewNode alias(*mXML, kAlias);
    alias.SetAttribute(kMacroText, macro.GetAliasText());
    for (const AliasFlag& flag : kAliasFlags)
        alias.SetAttribute(flag.mAttribute, BoolToString((macro.GetAliasFlags() & flag.mBit) != 0));
    std::vector<std::string> names = ActivateInNames(macro.GetActivateIn());
    // An alias that names no element is stored as working in all of them.
    if (names.empty()) {
        for (const OVElement& element : mElements->GetElements())
            names.push_back(element.GetName());
    }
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
    mMacros->clear();
    if (!mXML->GoToChild(kMacro))
        return;
    do
        mMacros->push_back(ReadMacro());
    while (mXML->GoToNextNamedSibling(kMacro));
    mXML->GoToParent();
}

OVMacroObject OVXMLMacrosNode::ReadMacro() const
{
    OVMacroObject macro;
    macro.SetName(mXML->GetAttribute(kMacroName));
    const std::string shortcut = mXML->GetAttribute(kShortcut);
    if (shortcut != kNone)
        macro.SetShortcutFromText(shortcut);
    macro.SetElement(mXML->GetAttribute(kMacroElement));
    macro.SetText(mXML->GetAttribute(kMacroText));
    macro.SetTransition(mXML->GetAttribute(kTransition));
    const OVXMLReadNode alias(*mXML, kAlias);
    if (alias.Exists())
        ReadAlias(macro);
    return macro;
}

void OVXMLMacrosNode::ReadAlias(OVMacroObject& macro) const
{
    std::int32_t flags = 0;
    for (const AliasFlag& flag : kAliasFlags) {
        if (StringToBool(mXML->GetAttribute(flag.mAttribute), false))
            flags |= flag.mBit;
    }
    macro.SetAliasFlags(flags);
    macro.SetAliasText(mXML->GetAttribute(kMacroText));
    if (!mXML->GoToChild(kActivateIn))
        return;
    std::string activateIn;
    do
        activateIn += mXML->GetAttribute(kMacroElement) + kNameEnd;
    while (mXML->GoToNextNamedSibling(kActivateIn));
    mXML->GoToParent();
    macro.SetActivateIn(activateIn);
}
