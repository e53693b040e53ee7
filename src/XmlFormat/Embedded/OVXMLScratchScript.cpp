#include "OVXMLScratchScript.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVSPText.h"
#include "OVSPXMLText.h"
#include "OVScript.h"
#include "OVTextPosition.h"

OVXMLScratchScript::OVXMLScratchScript(OVSPText& host)
    : mHost(host), mScript(std::make_unique<OVScript>())
{
    OVSPText& text = GetText();
    // The page area first: the elements' right indents are measured from
    // it when their style sheets are defined.
    text.SetWrapRect(host.GetWrapRect());
    BorrowNotes();
    if (const OVElementList* elements = host.GetElementList())
        text.SetElements(*elements, false);
}

// A borrowed note manager is never deleted with the scratch text.
OVXMLScratchScript::~OVXMLScratchScript() = default;

OVSPText& OVXMLScratchScript::GetText() const
{
    return *mScript->GetText();
}

void OVXMLScratchScript::BorrowNotes()
{
    GetText().SetScriptNoteMgr(mHost.GetScriptNoteMgr());
}

void OVXMLScratchScript::ApplySceneHeading(OVSPText& text, int offset)
{
    OVElementList* elements = text.GetElementList();
    if (const OVElement* heading =
            elements ? elements->FindByType(OVElement::kSceneHeadingType) : nullptr)
        text.ApplyStyleSheetToParagraph(heading->GetParagraphSpec().GetStyleSheetID(),
                                        OVTextPosition(offset), true);
}

std::unique_ptr<OVXMLText> OVXMLScratchScript::CreateFactory(OVXML* xml) const
{
    return std::make_unique<OVSPXMLText>(xml, &GetText());
}
