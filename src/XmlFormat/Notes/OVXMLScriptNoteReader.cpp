/*
 * Builds one script note from the cursor's element and inserts it into the host text's note
 * manager. ReadAttributes and ReadContent fill a template note, the first its properties and the
 * second its body through a text factory bound to the template's text; Apply then passes the
 * template on with its properties. It therefore has to run last. Documents of version 1 or lower
 * carry no properties that are used here, so fixed values replace them. Anchored notes are placed
 * at the end of the host, others are inserted without a position.
 */
#include "OVXMLScriptNoteReader.h"

#include "OVColor.h"
#include "OVDateText.h"
#include "OVNoteMarker.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVTextLocker.h"
#include "OVXML.h"
#include "OVXMLText.h"
#include "XMLDocumentRoot.h"
#include "XMLScriptNoteNames.h"
#include "XMLTextConversion.h"
#include "XMLValueCodecs.h"

#include <string>

// The body factory is given the template's text, so mTemplate must be initialised before
// mBodyFactory; the declaration order in the class decides that, not this list.
OVXMLScriptNoteReader::OVXMLScriptNoteReader(OVXML* xml, OVSPText* host, bool anchored)
    : OVXMLNodeReader(nullptr, xml), mHost(host), mTemplate(std::make_shared<OVScriptNote>()),
      mAnchored(anchored),
      mBodyFactory(std::make_unique<OVXMLText>(xml, mTemplate->GetText().get()))
{}

OVXMLScriptNoteReader::~OVXMLScriptNoteReader() = default;

int OVXMLScriptNoteReader::GetDocumentVersion() const
{
    return GetXMLDocumentVersion(GetXML());
}

void OVXMLScriptNoteReader::ReadAttributes()
{
    OVScriptNote& note = *mTemplate;
    if (GetDocumentVersion() <= 1) {
        // Gives an anchored note of an old document kind 0, which Apply looks up to find the type
        // name.
        if (mAnchored) {
            note.SetNoteMarkerId(0);
            note.SetFlag(0);
        }
        return;
    }
    const OVXML& xml = GetXML();
    const OVColor color = StringToColor(xml.GetAttribute(kScriptNoteColorAttribute));
    // A colour that is not one of the note colours is ignored, and the template keeps the one it
    // was created with.
    if (OVScriptNoteMgr::IsNoteColor(color))
        note.SetColor(color);
    note.SetType(xml.GetAttribute(kScriptNoteTypeAttribute));
    note.SetName(xml.GetAttribute(kScriptNoteNameAttribute));
    // Unreadable or missing: the time of reading.
    const std::int64_t created =
        OVScriptNote::TimeToTicks(IsoTextToTime(xml.GetAttribute(kScriptNoteDateTimeAttribute)));
    const std::string modifiedText = xml.GetAttribute(kScriptNoteDateModifiedAttribute);
    // Falls back on the creation time, so a note without a readable modification date counts as
    // unchanged since it was made.
    const std::int64_t modified = IsIsoTimeText(modifiedText)
                                      ? OVScriptNote::TimeToTicks(IsoTextToTime(modifiedText))
                                      : created;
    // Both may be negative, which GetIntAttribute cannot tell from missing;
    // an unreadable one stays 0.
    int kind = 0;
    // The id is set only after a successful parse; otherwise the template's own value stays.
    if (ParseXMLInt(xml.GetAttribute(kScriptNoteMarkerIDAttribute), kind))
        note.SetNoteMarkerId(kind);
    int flag = 0;
    if (ParseXMLInt(xml.GetAttribute(kScriptNoteFlagAttribute), flag))
        note.SetFlag(flag);
    // After the setters above, which move the modification time.
    note.SetDateTime(created);
    note.SetDateModified(modified);
}

void OVXMLScriptNoteReader::ReadContent()
{
    OVXML& xml = GetXML();
    // An element without children leaves the body as it is and needs no GoToParent.
    if (!xml.GoToFirstChild())
        return;
    // Held for the whole loop, so the body text stays locked while the child readers add to it,
    // and released when the method returns.
    OVTextLocker locker(mBodyFactory->GetText(), false);
    // Each child gets a reader of its own, made by the factory for the node the cursor is on.
    do
        mBodyFactory->CreateReader()->Read();
    while (xml.GoToNextSibling());
    xml.GoToParent();
}

void OVXMLScriptNoteReader::Apply()
{
    OVScriptNoteMgr* notes = mHost ? mHost->GetScriptNoteMgr() : nullptr;
    // Without a host or a manager there is nowhere to put the note, and what was read is dropped.
    if (!notes)
        return;
    OVScriptNote& note = *mTemplate;
    // Local copies, so the replacements for old documents below change what is passed to the
    // manager, not the template.
    OVColor color = note.GetColor();
    std::string title = note.GetName();
    std::string type = note.GetType();
    std::int64_t created = note.GetDateTime();
    std::int64_t modified = note.GetDateModified();
    if (GetDocumentVersion() <= 1) {
        color = kColorBlack;
        title.clear();
        type.clear();
        if (mAnchored) {
            // If the manager has no kind with that id, the type stays empty.
            if (const OVNoteMarker* kind = notes->FindNoteMarker(note.GetNoteMarkerId()))
                type = kind->GetName();
        }
        // One call for both values, so the creation and modification times are equal.
        created = modified = OVScriptNote::GetCurrentTime();
    }
    if (!mAnchored) {
        // Returns before the selection is touched, since an unanchored note does not depend on it.
        notes->InsertScriptNote(note, color, title, type, created, modified, false);
        return;
    }
    // The manager anchors at the selection; the paragraph being read is the
    // host's last, wherever the selection stands meanwhile.
    const OVGenericRange<int> selection = mHost->GetSelection();
    const std::int32_t end = mHost->GetTextLength();
    // An empty range at the end: for a text of length 120 the selection becomes 120 to 120.
    mHost->SetSelection(OVRangeSpec(end, end), false);
    notes->InsertScriptNote(note, color, title, type, created, modified, true);
    // Puts back the selection saved above, so that reading a note does not move it for the code
    // that follows.
    mHost->SetSelection(OVRangeSpec(selection), false);
}
