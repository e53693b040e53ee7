/*
 * Writes one scene's properties as a small tree: plain values as attributes, then the summary as a
 * nested text section, then the cast list. Each node object keeps its element open until its scope
 * ends, so the order of declarations decides the nesting.
 */
#include "OVXMLScenePropertiesWriter.h"

#include "OVCastList.h"
#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVNamedColor.h"
#include "OVQuireText.h"
#include "OVScene.h"
#include "OVSceneMeasures.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLText.h"
#include "XMLScenePropertyNames.h"
#include "XMLValueCodecs.h"

namespace {

// The colour a scene has before anyone gives it one.
bool IsUnsetColor(const OVColor& color)
{
    // All three parts must be -1; a colour with just one part at -1 still counts as set and is
    // written.
    return color.GetRed() == -1 && color.GetGreen() == -1 && color.GetBlue() == -1;
}

} // namespace

void OVXMLScenePropertiesWriter::Write(const OVScene& scene)
{
    OVXML& xml = *mXML;
    const OVXMLNewNode properties(xml, kScenePropertiesElement);
    xml.SetAttribute(kScenePageAttribute, scene.GetPage());
    xml.SetAttribute(kSceneLengthAttribute,
                     mScenes ? mScenes->GetLength(scene) : scene.GetLength());
    xml.SetAttribute(kSceneTitleAttribute, scene.GetTitle());
    const OVColor color = scene.GetColor().GetColor();
    if (!IsUnsetColor(color))
        xml.SetAttribute(kSceneColorAttribute, ColorToString(color));

    const std::string summary = scene.GetSummary();
    // Leaving the element out for an empty summary also spares the reader from making a text
    // document for that scene.
    if (!summary.empty()) {
        // Written as a text, so that its returns become paragraphs.
        OVQuireText text(nullptr, nullptr);
        text.ReplaceText(summary, OVDocumentRangeSpec(), false, false);
        OVXMLText(&xml, &text).WriteSection(kSceneSummaryElement);
    }

    // Opened even when the cast list is empty, so the element is present for every scene written.
    const OVXMLNewNode arcBeats(xml, kSceneArcBeatsElement);
    const OVCastList cast = scene.GetCastList();
    for (auto member = cast.Begin(); member != cast.End(); ++member) {
        // Closed at the end of each pass, which makes the members siblings rather than nested.
        const OVXMLNewNode arcBeat(xml, kCharacterArcBeatElement);
        xml.SetAttribute(kArcBeatNameAttribute, member->GetName());
        xml.AddText(member->GetArcBeat());
    }
}
