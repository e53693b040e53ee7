/*
 * Saves the element list in the form OVXMLElementNodeReader merges back in. The names shared
 * through XMLElementSettingsNames.h and the conversion of space before must stay matched between
 * the two, since the reader divides by the same line height that is multiplied by here.
 */
#include "OVXMLElementSettingsWriter.h"

#include "ElementLineHeight.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVParagraphDesc.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLParagraphAttributes.h"
#include "XMLElementSettingsNames.h"
#include "XMLFontAttributes.h"

#include <string>

OVXMLElementSettingsWriter::OVXMLElementSettingsWriter(OVElementList* elements, OVXML* xml)
    : mElements(elements), mXML(xml)
{}

void OVXMLElementSettingsWriter::Write()
{
    for (const OVElement& element : mElements->GetElements()) {
        // Lives for one pass of the loop, so the next element is written beside this one and not
        // inside it.
        OVXMLNewNode node(*mXML, kElementSettingsElement);
        mXML->SetAttribute(kElementTypeAttribute, element.GetDisplayName());
        WriteFontSpec(element);
        WriteParagraphSpec(element);
        WriteBehavior(element);
    }
}

void OVXMLElementSettingsWriter::WriteFontSpec(const OVElement& element)
{
    ::WriteFontSpec(*mXML, OVFontDesc(element.GetFontSpec()));
}

void OVXMLElementSettingsWriter::WriteParagraphSpec(const OVElement& element)
{
    OVXMLNewNode node(*mXML, kElementParagraphSpecElement);
    // The points go into this description only; the element keeps its count of lines. With a line
    // height of 12, 2 lines are written as 24.
    OVParagraphDesc desc(element.GetParagraphSpec());
    // Lines of the element's own font in memory, points in the file.
    const long long points = static_cast<long long>(element.GetParagraphSpec().GetSpaceBefore()) *
                             GetElementLineHeight(element.GetFontSpec());
    desc.SetSpaceBefore(static_cast<std::int32_t>(points));
    OVXMLParagraphAttributes(mXML).Write(desc);
}

void OVXMLElementSettingsWriter::WriteBehavior(const OVElement& element)
{
    OVXMLNewNode node(*mXML, kElementBehaviorElement);
    // The element holds a type code but the file holds a name, so the list is searched for it. A
    // type the list lacks is written as an empty name, which the reader passes over, leaving the
    // element the pagination it started with.
    const OVElement* paginateAs = mElements->FindByType(element.GetPaginateAsTypeCode());
    mXML->SetAttribute(kElementPaginateAsAttribute,
                       paginateAs ? paginateAs->GetDisplayName() : std::string());
    mXML->SetAttribute(kElementShortcutAttribute, element.GetShortcut());
    mXML->SetAttribute(kElementReturnKeyAttribute, element.GetReturnKey());
}
