/*
 * Turns one script paragraph into XML, leaving out formatting that its element already implies.
 * Attributes go first, and that step also stores the element's font, which the text writers made
 * later for the runs compare against. Anchored notes, runs and user data follow. The paragraph's
 * run is looked up through a small cache, dropped wherever another writer may have changed the
 * runs.
 */
#include "OVXMLSPParagraphNodeWriter.h"

#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVParagraphDesc.h"
#include "OVQuireParagraph.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScriptNoteMgr.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "OVXMLDualDialogueWriter.h"
#include "OVXMLOmittedSceneWriter.h"
#include "OVXMLParagraphAttributes.h"
#include "OVXMLSPTextNodeWriter.h"
#include "OVXMLScenePropertiesWriter.h"
#include "OVXMLScriptNoteWriter.h"
#include "ParagraphSpaceBefore.h"
#include "XMLScriptParagraphNames.h"

#include <string>

OVXMLSPParagraphNodeWriter::OVXMLSPParagraphNodeWriter(OVSPText* text,
                                                       const OVGenericRange<int>& range, OVXML* xml,
                                                       const OVSceneMeasures* scenes)
    : OVXMLParagraphNodeWriter(xml, range), mText(text), mScenes(scenes)
{}

OVXMLSPParagraphNodeWriter::~OVXMLSPParagraphNodeWriter() = default;

std::unique_ptr<OVXMLNodeWriter>
OVXMLSPParagraphNodeWriter::CreateTextWriter(const OVGenericRange<int>& range)
{
    // An empty paragraph is compared with its own element at its own place,
    // not with the script's first run.
    return std::make_unique<OVXMLSPTextNodeWriter>(mText, range, &GetXML(), mElementFont.get());
}

std::unique_ptr<OVXMLNodeWriter>
OVXMLSPParagraphNodeWriter::CreateObjectWriter(const OVQuireParagraph& styleRun)
{
    // An object's writer may reach into other texts and scripts: the run is
    // looked up again after it.
    mRunFound = false;
    const OVEmbeddedRef item = styleRun.GetEmbed();
    switch (item.GetType()) {
    case OVEmbeddedRef::kDualDialogue:
        // The style comes from the object's own characters, clipped to this paragraph: a style run
        // 5 to 12 in a paragraph 8 to 20 is asked about 8 to 12.
        return std::make_unique<OVXMLDualDialogueWriter>(
            &GetXML(), item.GetHandle(), mText,
            mText->GetFontDesc(OVRangeSpec(ClipToParagraph(styleRun))).GetCustomStyle());
    case OVEmbeddedRef::kOmittedScene:
        return std::make_unique<OVXMLOmittedSceneWriter>(&GetXML(), item.GetHandle(), mText);
    // Other objects fall through to the base class, whose plain text writer is not given the
    // element's font.
    default:
        break;
    }
    return OVXMLParagraphNodeWriter::CreateObjectWriter(styleRun);
}

void OVXMLSPParagraphNodeWriter::WriteAttributes()
{
    OVXML& xml = GetXML();
    const OVGenericRange<int> range = GetRange();
    const OVElement element = mText->GetElementCopyAt(OVTextPosition(range.mStart));
    // Must be set before the children are written: text writers borrow this pointer, and with null
    // each looks the element up itself.
    mElementFont = std::make_unique<OVFontDesc>(element.GetFontSpec());
    // A paragraph that departs in one field hands over its whole description, not only that field.
    if (!IsFormattedAsElement(element))
        OVXMLParagraphNodeWriter::WriteAttributes();

    const auto* run = dynamic_cast<const OVSPParagraphRun*>(GetParagraphRun());
    const auto writeIfSet = [&xml](const std::string& name, const std::string& value) {
        // The reader ignores empty strings too, so an unset value and an empty one read back
        // alike.
        if (!value.empty())
            xml.SetAttribute(name, value);
    };
    if (run) {
        writeIfSet(kParagraphNumberAttribute, run->GetNumber());
        writeIfSet(kParagraphBookmarkAttribute, run->GetBookmark());
        writeIfSet(kParagraphLabelAttribute, run->GetLabel());
    }
    if (element.GetTypeCode() == OVElement::kSceneHeadingType) {
        // Comes after the run's strings are written, because the run pointer taken above may be
        // stale once this returns.
        OVXMLScenePropertiesWriter(&xml, mText, mScenes).Write(OVScene(mText, range.mStart));
        // Building a cast list the scene had not built yet adds runs and
        // moves the others.
        mRunFound = false;
    }
    xml.SetAttribute(kParagraphTypeAttribute, element.GetName());
}

OVAbstractParagraphRun* OVXMLSPParagraphNodeWriter::GetParagraphRun() const
{
    // The flag is separate from the pointer so that a null result is remembered too, and a
    // paragraph without a run is not searched for again.
    if (!mRunFound) {
        mRun = OVXMLParagraphNodeWriter::GetParagraphRun();
        mRunFound = true;
    }
    return mRun;
}

OVQuireText* OVXMLSPParagraphNodeWriter::GetText() const
{
    return mText;
}

void OVXMLSPParagraphNodeWriter::WriteChildren()
{
    // The notes anchored here, before the runs, in their stored order.
    if (const auto* run = dynamic_cast<const OVSPParagraphRun*>(GetParagraphRun()))
        if (const OVScriptNoteMgr* notes = mText->GetScriptNoteMgr())
            for (const int id : run->GetScriptNoteIDs())
                if (notes->FindScriptNote(id))
                    OVXMLScriptNoteWriter(&GetXML(), mText, id).Write();
    WriteRuns();
    // Looks the run up afresh if an embedded object was written among the runs.
    WriteUserData();
}

bool OVXMLSPParagraphNodeWriter::IsFormattedAsElement(const OVElement& element) const
{
    const OVRangeSpec range(GetRange());
    OVParagraphDesc paragraph = GetParagraphDesc();
    // The elements count space before in lines.
    if (paragraph.IsSpaceBeforeValid())
        paragraph.SetSpaceBefore(SpaceBeforeInLines(*mText, range, paragraph.GetSpaceBefore()));
    OVParagraphDesc own(element.GetParagraphSpec());
    // "Type" names the style sheet.
    paragraph.SetStyleSheetIDValid(false);
    // Cleared on both copies, so that a different sheet ID alone does not force the attributes
    // out.
    own.SetStyleSheetIDValid(false);
    return paragraph == own;
}
