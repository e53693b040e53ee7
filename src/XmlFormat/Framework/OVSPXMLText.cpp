#include "OVSPXMLText.h"

#include "OVNullXMLNodeReader.h"
#include "OVSPText.h"
#include "OVXML.h"
#include "OVXMLDualDialogueReader.h"
#include "OVXMLNodeWriter.h"
#include "OVXMLOmittedSceneReader.h"
#include "OVXMLSPParagraphNodeReader.h"
#include "OVXMLSPParagraphNodeWriter.h"
#include "OVXMLSPTextNodeReader.h"
#include "OVXMLScenePropertiesNodeReader.h"
#include "OVXMLScriptNoteReader.h"
#include "XMLTabStopKinds.h"

namespace {

const std::string kParagraphElement = "Paragraph";
const std::string kTextElement = "Text";
const std::string kScriptNoteElement = "ScriptNote";
const std::string kOmittedSceneElement = "OmittedScene";
const std::string kDualDialogueElement = "DualDialogue";
const std::string kScenePropertiesElement = "SceneProperties";
const std::string kHeaderElement = "Header";
const std::string kFooterElement = "Footer";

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
    if (name == kParagraphElement)
        return std::make_unique<OVXMLSPParagraphNodeReader>(this, xml, text);
    if (name == kTextElement)
        return std::make_unique<OVXMLSPTextNodeReader>(this, xml, text);
    if (name == kScenePropertiesElement)
        return std::make_unique<OVXMLScenePropertiesNodeReader>(xml, text);
    // The element decides a script paragraph's tab stops.
    if (name == kTabstopsElement)
        return std::make_unique<OVNullXMLNodeReader>(nullptr, xml);
    if (name == kScriptNoteElement)
        return std::make_unique<OVXMLScriptNoteReader>(xml, text, true);
    if (name == kOmittedSceneElement)
        return std::make_unique<OVXMLOmittedSceneReader>(xml, text);
    if (name == kDualDialogueElement)
        return std::make_unique<OVXMLDualDialogueReader>(xml, text);
    return OVXMLText::CreateReader();
}

std::unique_ptr<OVXMLNodeWriter> OVSPXMLText::CreateWriter(const OVGenericRange<int>& range)
{
    OVSPText* text = GetSPText();
    const std::string name = GetXML().GetNodeName();
    // A script's header and footer are written as any text's.
    if (!text || name == kHeaderElement || name == kFooterElement)
        return OVXMLText::CreateWriter(range);
    return std::make_unique<OVXMLSPParagraphNodeWriter>(text, range, &GetXML());
}

OVSPText* OVSPXMLText::GetSPText() const
{
    return dynamic_cast<OVSPText*>(GetText());
}
