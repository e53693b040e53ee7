/*
 * Chooses the readers and writers for a script text's content by the name of the element under the
 * cursor. Names without a script form of their own, and texts that are no script texts, fall
 * through to OVXMLText. The paragraph writers of one pass share the scene measures held here, so
 * the factory must outlive them.
 */
#include "OVSPXMLText.h"

#include "OVNullXMLNodeReader.h"
#include "OVSPText.h"
#include "OVSceneMeasures.h"
#include "OVXML.h"
#include "OVXMLDualDialogueReader.h"
#include "OVXMLNodeWriter.h"
#include "OVXMLOmittedSceneReader.h"
#include "OVXMLSPParagraphNodeReader.h"
#include "OVXMLSPParagraphNodeWriter.h"
#include "OVXMLSPTextNodeReader.h"
#include "OVXMLScenePropertiesNodeReader.h"
#include "OVXMLScriptNoteReader.h"
#include "XMLScenePropertyNames.h"
#include "XMLScriptNoteNames.h"
#include "XMLTabStopKinds.h"

namespace {

const std::string kScriptSectionParagraphElement = "Paragraph";
const std::string kScriptSectionTextElement = "Text";
const std::string kScriptSectionOmittedSceneElement = "OmittedScene";
const std::string kScriptSectionDualDialogueElement = "DualDialogue";
const std::string kScriptSectionHeaderElement = "Header";
const std::string kScriptSectionFooterElement = "Footer";

} // namespace

OVSPXMLText::OVSPXMLText(OVXML* xml, OVQuireText* text) : OVXMLText(xml, text) {}

OVSPXMLText::~OVSPXMLText() = default;

std::unique_ptr<OVXMLNodeReader> OVSPXMLText::CreateReader()
{
    OVSPText* text = GetSPText();
    if (!text)
        return OVXMLText::CreateReader();
    OVXML* xml = &GetXML();
    const std::string name = xml->GetNodeName();
    // Paragraph and run readers are given this factory, so that their child elements can get their
    // readers here too.
    if (name == kScriptSectionParagraphElement)
        return std::make_unique<OVXMLSPParagraphNodeReader>(this, xml, text);
    if (name == kScriptSectionTextElement)
        return std::make_unique<OVXMLSPTextNodeReader>(this, xml, text);
    if (name == kScenePropertiesElement)
        return std::make_unique<OVXMLScenePropertiesNodeReader>(xml, text);
    // The element decides a script paragraph's tab stops.
    if (name == kTabstopsElement)
        return std::make_unique<OVNullXMLNodeReader>(nullptr, xml);
    if (name == kScriptNoteElement)
        return std::make_unique<OVXMLScriptNoteReader>(xml, text, true);
    if (name == kScriptSectionOmittedSceneElement)
        return std::make_unique<OVXMLOmittedSceneReader>(xml, text);
    if (name == kScriptSectionDualDialogueElement)
        return std::make_unique<OVXMLDualDialogueReader>(xml, text);
    // The names left, the paragraph mark's among them, are read as in a plain text.
    return OVXMLText::CreateReader();
}

std::unique_ptr<OVXMLNodeWriter> OVSPXMLText::CreateWriter(const OVGenericRange<int>& range)
{
    OVSPText* text = GetSPText();
    // The paragraph's own element is not made yet, so this is the name of the node that will hold
    // it.
    const std::string name = GetXML().GetNodeName();
    // A script's header and footer are written as any text's.
    if (!text || name == kScriptSectionHeaderElement || name == kScriptSectionFooterElement)
        return OVXMLText::CreateWriter(range);
    // A pass over the paragraphs starts at the text's start: the scenes are
    // measured once for all its headings, never carried into a later pass.
    if (range.mStart == 0)
        mScenes = std::make_unique<OVSceneMeasures>(*text);
    // For "A\rB" the ranges are [0,1) and [2,3): the first has the scenes measured, the second
    // reuses them. The pointer is null if no range from 0 came first.
    return std::make_unique<OVXMLSPParagraphNodeWriter>(text, range, &GetXML(), mScenes.get());
}

OVSPText* OVSPXMLText::GetSPText() const
{
    return dynamic_cast<OVSPText*>(GetText());
}
