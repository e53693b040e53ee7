/*
 * Merges saved element settings into a list already in memory. For each settings node, the name
 * read from the file picks a starting element, the font, paragraph format and behavior are laid
 * over that copy in turn, and the result is stored back. The list itself changes only in the last
 * step, so lookups made while an element is being read still see its old state. Reader and list
 * share no pointers between elements, only the cursor.
 */
#include "OVXMLElementNodeReader.h"

#include "ElementLineHeight.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVParagraphDesc.h"
#include "OVStyleSheetID.h"
#include "OVUtilityFunctions.h"
#include "OVXML.h"
#include "OVXMLParagraphAttributes.h"
#include "OVXMLReadNode.h"
#include "XMLElementSettingsNames.h"
#include "XMLFontAttributes.h"

namespace {

const std::string kActionName = "Action";

} // namespace

OVXMLElementNodeReader::OVXMLElementNodeReader(OVXML* xml, OVElementList* elements)
    : OVXMLCollectionReader(xml), mElements(elements)
{}

OVXMLElementNodeReader::~OVXMLElementNodeReader() = default;

void OVXMLElementNodeReader::ReadElements()
{
    ReadAll(kElementSettingsElement);
}

void OVXMLElementNodeReader::ReadElement()
{
    const OVElement read = ReadType();
    // Without a type there is no name to match or to add under, so the node changes nothing.
    if (read.GetDisplayName().empty())
        return;
    OVElement element = FindOrCreateElement(read);
    ReadFont(element);
    // After the font: its line height converts the space before.
    ReadParagraphSpec(element);
    ReadBehavior(element);
    StoreElement(element);
}

OVElement OVXMLElementNodeReader::ReadType() const
{
    OVElement element;
    element.SetName(GetXML().GetAttribute(kElementTypeAttribute));
    return element;
}

OVElement* OVXMLElementNodeReader::FindSame(const OVElement& element) const
{
    // Both must agree: the type code alone would not tell apart two elements that share one. The
    // pointer leads into the list itself, so it is used at once, before an added element can move
    // the others.
    const int type = element.GetTypeCode();
    const std::string name = element.GetDisplayName();
    for (OVElement& candidate : mElements->GetElements())
        if (candidate.GetTypeCode() == type && candidate.GetDisplayName() == name)
            return &candidate;
    return nullptr;
}

OVElement OVXMLElementNodeReader::FindOrCreateElement(const OVElement& read) const
{
    if (const OVElement* same = FindSame(read))
        return *same;
    // A list without Action models the new element on a default one.
    const OVElement* action = mElements->GetAction();
    // The copy brings along Action's name and shortcut, so both are replaced here; a shortcut left
    // in place would be held twice. The values set below are only starting points, which the
    // file's own paragraph format and behavior may still override.
    OVElement element = action ? *action : read;
    element.SetName(read.GetDisplayName());
    element.SetShortcut("");
    element.SetPaginateAs(kActionName);
    element.SetReturnKey(kActionName);
    element.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID());
    return element;
}

void OVXMLElementNodeReader::ReadFont(OVElement& element) const
{
    OVFontDesc desc;
    ReadFontSpec(GetXML(), desc);
    CopyFontDesc(element.GetFontSpec(), desc);
}

void OVXMLElementNodeReader::ReadParagraphSpec(OVElement& element) const
{
    OVParagraphDesc desc;
    {
        OVXMLReadNode node(GetXML(), kElementParagraphSpecElement);
        if (!node.Exists())
            return;
        OVXMLParagraphAttributes(&GetXML()).Read(desc);
    }
    OVParagraphSpec& spec = element.GetParagraphSpec();
    // A field the file leaves out is not valid in the description, so the element keeps the value
    // it started with.
    if (desc.IsStyleSheetIDValid())
        spec.SetStyleSheetID(desc.GetStyleSheetID());
    if (desc.IsLeftIndentValid())
        spec.SetLeftIndent(desc.GetLeftIndent());
    if (desc.IsRightIndentValid())
        spec.SetRightIndent(desc.GetRightIndent());
    if (desc.IsFirstIndentValid())
        spec.SetFirstIndent(desc.GetFirstIndent());
    if (desc.IsSpaceBeforeValid()) {
        // Divided as a double and then rounded, so that a slightly different line height still
        // gives the same count: 24 points are 2 lines at a height of 12, and at 13 the 1.85 is
        // rounded to 2 as well.
        const double lines = static_cast<double>(desc.GetSpaceBefore()) /
                             GetElementLineHeight(element.GetFontSpec());
        spec.SetSpaceBefore(RoundToInt(lines));
    }
    if (desc.IsLeadingValid())
        spec.SetLeading(desc.GetLeading());
    if (desc.IsSpacingValid())
        spec.SetSpacing(desc.GetSpacing());
    if (desc.IsPageBreakValid())
        spec.SetNewPage(desc.GetNewPage());
    if (desc.IsAlignmentValid())
        spec.SetAlignment(desc.GetAlignment());
}

void OVXMLElementNodeReader::ReadBehavior(OVElement& element) const
{
    OVXMLReadNode node(GetXML(), kElementBehaviorElement);
    if (!node.Exists())
        return;
    const std::string paginateAs = node.GetAttribute(kElementPaginateAsAttribute);
    if (!paginateAs.empty())
        element.SetPaginateAs(paginateAs);
    // A shortcut another element holds stays with it; two elements on one
    // key would leave the key to whichever comes first.
    const std::string shortcut = node.GetAttribute(kElementShortcutAttribute);
    // The list is asked, not the copy, so an element's own unchanged shortcut also counts as used;
    // the copy already has it and nothing is lost. If the file swaps the shortcuts of two listed
    // elements, each finds the other's taken and both keep their old ones.
    if (!shortcut.empty() && !IsShortcutUsed(shortcut))
        element.SetShortcut(shortcut);
    const std::string returnKey = node.GetAttribute(kElementReturnKeyAttribute);
    if (!returnKey.empty())
        element.SetReturnKey(returnKey);
}

bool OVXMLElementNodeReader::IsShortcutUsed(const std::string& shortcut) const
{
    return mElements->FindByShortcut(shortcut) != nullptr;
}

void OVXMLElementNodeReader::StoreElement(const OVElement& element)
{
    // Stored before the next node is read: if the file names a listed element twice, the second
    // reading starts from what the first left here.
    if (OVElement* same = FindSame(element))
        *same = element;
    else
        mElements->GetElements().push_back(element);
}
