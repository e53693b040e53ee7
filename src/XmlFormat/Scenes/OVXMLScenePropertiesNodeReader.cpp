#include "OVXMLScenePropertiesNodeReader.h"

#include "OVCastList.h"
#include "OVDocumentRangeSpec.h"
#include "OVQuireText.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVXML.h"
#include "OVXMLReadNode.h"
#include "OVXMLText.h"
#include "XMLScenePropertyNames.h"
#include "XMLValueCodecs.h"

#include <cstdint>
#include <string>

OVXMLScenePropertiesNodeReader::OVXMLScenePropertiesNodeReader(OVXML* xml, OVSPText* text)
    : OVXMLNodeReader(nullptr, xml), mText(text)
{}

OVXMLScenePropertiesNodeReader::~OVXMLScenePropertiesNodeReader() = default;

void OVXMLScenePropertiesNodeReader::Read()
{
    OVXML& xml = GetXML();
    OVScene scene(mText, GetHeadingStart());

    scene.SetColor(StringToColor(xml.GetAttribute(kSceneColorAttribute)));

    // Only a scene with a summary has the element; the text it is read
    // through is a whole engine document, too much to make for every heading.
    std::string summary;
    if (xml.GoToChild(kSceneSummaryElement)) {
        xml.GoToParent();
        OVQuireText text(nullptr, nullptr);
        OVXMLText(&xml, &text).ReadSection(kSceneSummaryElement);
        summary = text.GetText(OVDocumentRangeSpec(), false, false);
    }
    scene.SetSummary(summary);
    scene.SetTitle(xml.GetAttribute(kSceneTitleAttribute));

    // The list takes the order of the script being read, whichever is in
    // front.
    const OVScript* script = scene.GetScript();
    const int sortKind = script ? script->GetCastListSortOrder() : OVCastList::GetFrontSortKind();
    OVCastList cast;
    {
        const OVXMLReadNode arcBeats(xml, kSceneArcBeatsElement);
        if (arcBeats.Exists() && xml.GoToChild(kCharacterArcBeatElement)) {
            do {
                const std::string name = xml.GetAttribute(kArcBeatNameAttribute);
                if (!name.empty())
                    cast.AddMember(name, xml.GetText(), false, sortKind);
            } while (xml.GoToNextNamedSibling(kCharacterArcBeatElement));
            xml.GoToParent();
        }
    }
    scene.SetCastList(cast);
}

std::int32_t OVXMLScenePropertiesNodeReader::GetHeadingStart() const
{
    // The heading being read is the text's last paragraph, which may still
    // be empty after the mark that opened it.
    const std::int32_t length = mText->GetTextLength();
    if (length == 0 || mText->GetCharAt(length - 1) == '\r')
        return length;
    return mText->GetParagraphRange(length - 1).mStart;
}
