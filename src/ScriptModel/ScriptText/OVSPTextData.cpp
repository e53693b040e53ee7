/*
 * Saves and restores what a script keeps beside its styled text, as one run of stream items with
 * no names on them, and converts the strings it holds after a load from the other platform. Write
 * and Read have to list the same items in the same order, so a change to one needs the matching
 * change in the other. The element list, the continuation settings and the deletion places belong
 * to the owner's script and are reached through it; the rest sits in this object. Note managers
 * can come from outside, so a flag records who deletes them.
 */
#include "OVSPTextData.h"

#include "OVDeletionMgr.h"
#include "OVElementList.h"
#include "OVHeaderMgr.h"
#include "OVIStream.h"
#include "OVMacroObjectVisitor.h"
#include "OVMoreContinued.h"
#include "OVMoreContinuedVisitor.h"
#include "OVNameObjectVisitor.h"
#include "OVNoteMarkerVisitor.h"
#include "OVOStream.h"
#include "OVParagraphRunVisitor.h"
#include "OVRevisionObjectVisitor.h"
#include "OVSPText.h"
#include "OVSPTextObjectIDs.h"
#include "OVSPTextScript.h"
#include "OVScriptNoteMgr.h"
#include "OVStreamObjectVector.h"
#include "VisitVector.h"

#include <memory>

namespace {

// Wraps the caller's vector by pointer just long enough to write it as one stream object. An
// objectID of -1 goes out for the lists that have no ID constant here.
template <class T>
void WriteVector(OVOStream& stream, std::vector<T>& elements, std::int32_t objectID)
{
    OVStreamObjectVector<T> vector(&elements);
    vector.SetObjectID(objectID);
    stream.WriteObject(vector);
}

// Counterpart of WriteVector. It gives the wrapper no ID, so the place in the sequence decides
// which list is filled.
template <class T> void ReadVector(OVIStream& stream, std::vector<T>& elements)
{
    OVStreamObjectVector<T> vector(&elements);
    stream.ReadObject(vector);
}

} // namespace

// The null note manager and the false flag go together: until a manager is installed the
// destructor deletes a null pointer, which does nothing.
OVSPTextData::OVSPTextData(OVSPText* owner)
    : mScriptNoteMgr(nullptr), mSceneIntroSeparator(". "), mTimeSeparator(" - "), mObsolete2(false),
      mBreakPagesAtSentenceEnd(true), mObsolete1(false), mLegacyAutoCastListFlag(true),
      mLegacyAutoCastListAddParens(true), mLegacyAutoCastListElement("Cast List"), mText(owner),
      mDontDeleteMgr(false)
{}

OVSPTextData::~OVSPTextData()
{
    if (!mDontDeleteMgr)
        delete mScriptNoteMgr;
}

void OVSPTextData::SetScriptNoteMgr(OVScriptNoteMgr* manager)
{
    // Installing the manager already held only hands its ownership to the caller. Going on to the
    // delete below would destroy the very object that is then stored.
    if (manager == mScriptNoteMgr) {
        mDontDeleteMgr = true;
        return;
    }
    if (!mDontDeleteMgr)
        delete mScriptNoteMgr;
    mDontDeleteMgr = true;
    mScriptNoteMgr = manager;
}

void OVSPTextData::Write(OVOStream& stream)
{
    OVSPTextScript* script = mText ? mText->GetScript() : nullptr;
    // Without a script (or a note manager) empty stand-ins keep every item in
    // its place, so a reader finds the fields after them.
    OVElementList noElements;
    OVMoreContinued noMoreContinued;
    OVDeletionMgr noDeletions;
    std::unique_ptr<OVScriptNoteMgr> noNotes;
    OVElementList& elements = script ? script->GetElementList() : noElements;
    OVMoreContinued& moreContinued = script ? script->GetMoreContinued() : noMoreContinued;
    OVDeletionMgr& deletions = script ? script->GetDeletionMgr() : noDeletions;
    OVScriptNoteMgr* notes = mScriptNoteMgr;
    if (notes == nullptr) {
        noNotes = std::make_unique<OVScriptNoteMgr>(mText);
        notes = noNotes.get();
    }

    mRevisionMgr.SetObjectID(kRevisionMgrObjectID);
    notes->SetObjectID(kScriptNoteMgrObjectID);

    stream.WriteObject(static_cast<OVStreamObject&>(mParagraphDataMgr));
    WriteVector(stream, elements.GetElements(), kElementListObjectID);
    stream.WriteObject(mElementsUseList);
    WriteVector(stream, mCharacters, kCharactersObjectID);
    WriteVector(stream, mCharacterExts, kCharacterExtsObjectID);
    WriteVector(stream, mTransitions, kTransitionsObjectID);
    WriteVector(stream, mSceneIntros, kSceneIntrosObjectID);
    WriteVector(stream, mSceneLocations, -1);
    WriteVector(stream, mSceneTimes, kSceneTimesObjectID);
    WriteVector(stream, mMacroList, kMacroListObjectID);
    // A new manager makes its page-number field anew, under a new serial
    // number: the same script would give other bytes at every save.
    if (!mUnusedHeaders)
        mUnusedHeaders = std::make_unique<OVHeaderMgr>();
    stream.WriteObject(*mUnusedHeaders);
    // Holds the place of a flag that Read takes in and drops. Leaving it out would shift each of
    // the three settings after it by one.
    stream.WriteBool(false);
    stream.WriteBool(mObsolete2);
    stream.WriteBool(mBreakPagesAtSentenceEnd);
    stream.WriteBool(mObsolete1);
    stream.WriteObject(mRevisionMgr);
    stream.WriteObject(mLockedPageMgr);
    stream.WriteObject(*notes);
    stream.WriteObject(moreContinued);
    stream.WriteObject(deletions);
    WriteVector(stream, mDualDialogues, -1);
    WriteVector(stream, mActors, kActorsObjectID);
    stream.WriteObject(mVoicePrefs);
    stream.WriteObject(mSceneNavPrefs);
    stream.WriteObject(mSceneNumberMgr);
    // The name of the cast list element stands between its two flags here, unlike the order in
    // which the members are declared. Read follows this order.
    stream.WriteBool(mLegacyAutoCastListFlag);
    stream.WriteStdString(mLegacyAutoCastListElement);
    stream.WriteBool(mLegacyAutoCastListAddParens);
    stream.WriteStdString(mSceneIntroSeparator);
    stream.WriteStdString(mTimeSeparator);
    // The scene colours close the sequence, so data that ends just before them still fills
    // everything else.
    WriteVector(stream, mSceneColors, -1);
}

// Fills the members in place, item by item, in the order Write uses. The items of the script
// itself go straight into the script's own objects when there is one.
void OVSPTextData::Read(OVIStream& stream)
{
    OVSPTextScript* script = mText ? mText->GetScript() : nullptr;
    OVMoreContinued noMoreContinued;
    OVDeletionMgr noDeletions;
    std::unique_ptr<OVScriptNoteMgr> noNotes;
    OVMoreContinued& moreContinued = script ? script->GetMoreContinued() : noMoreContinued;
    OVDeletionMgr& deletions = script ? script->GetDeletionMgr() : noDeletions;
    OVScriptNoteMgr* notes = mScriptNoteMgr;
    if (notes == nullptr) {
        noNotes = std::make_unique<OVScriptNoteMgr>(mText);
        notes = noNotes.get();
    }

    stream.ReadObject(static_cast<OVStreamObject&>(mParagraphDataMgr));
    // A fresh list, so that none of the old list's cached standard positions
    // survive into the new one. Data that ends before the list leaves the
    // script's elements alone.
    OVElementList elements;
    bool elementsRead = false;
    if (stream.IsGood()) {
        ReadVector(stream, elements.GetElements());
        elementsRead = true;
    }
    // Without a script the elements have still been read, which moves the stream past them, and
    // are then dropped.
    if (elementsRead && script)
        script->GetElementList() = elements;
    stream.ReadObject(mElementsUseList);
    ReadVector(stream, mCharacters);
    ReadVector(stream, mCharacterExts);
    ReadVector(stream, mTransitions);
    ReadVector(stream, mSceneIntros);
    ReadVector(stream, mSceneLocations);
    ReadVector(stream, mSceneTimes);
    ReadVector(stream, mMacroList);
    // The stored header and footer are read into a local and dropped. mUnusedHeaders stays as it
    // is, so the next save writes this object's own pair and not the one from the file.
    OVHeaderMgr unusedHeaders{OVHeaderMgr::ForReading()};
    stream.ReadObject(unusedHeaders);
    bool unusedFlag = false;
    stream.ReadBool(unusedFlag);
    stream.ReadBool(mObsolete2);
    stream.ReadBool(mBreakPagesAtSentenceEnd);
    stream.ReadBool(mObsolete1);
    stream.ReadObject(mRevisionMgr);
    stream.ReadObject(mLockedPageMgr);
    stream.ReadObject(*notes);
    stream.ReadObject(moreContinued);
    stream.ReadObject(deletions);
    ReadVector(stream, mDualDialogues);
    ReadVector(stream, mActors);
    stream.ReadObject(mVoicePrefs);
    stream.ReadObject(mSceneNavPrefs);
    stream.ReadObject(mSceneNumberMgr);
    stream.ReadBool(mLegacyAutoCastListFlag);
    stream.ReadStdString(mLegacyAutoCastListElement);
    stream.ReadBool(mLegacyAutoCastListAddParens);
    stream.ReadStdString(mSceneIntroSeparator);
    stream.ReadStdString(mTimeSeparator);
    ReadVector(stream, mSceneColors);
}

// Walks the string holders with one visitor per kind of object. The names visitor has no list of
// its own: it serves the script's elements and then the seven name lists at the end.
void OVSPTextData::ConvertHighCharacters()
{
    OVSPTextScript* script = mText ? mText->GetScript() : nullptr;
    OVRevisionObjectVisitor revisions;
    VisitVector(&mRevisionMgr.GetRevisions(), &revisions);
    OVNameObjectVisitor names;
    // The elements and the continuation settings live in the script, so a text without one has
    // only the strings in this object to convert.
    if (script) {
        VisitVector(&script->GetElementList().GetElements(), &names);
        OVMoreContinuedVisitor moreContinued;
        moreContinued.Visit(&script->GetMoreContinued());
    }
    OVMacroObjectVisitor macros;
    VisitVector(&mMacroList, &macros);
    OVParagraphRunVisitor runs;
    // Paragraph runs are handed out one at a time by index, so this is a plain loop where the
    // vectors use VisitVector.
    for (std::size_t i = 0; i < mParagraphDataMgr.GetRunCount(); ++i)
        runs.Visit(mParagraphDataMgr.GetRun(static_cast<int>(i)));
    if (mScriptNoteMgr) {
        OVNoteMarkerVisitor markers;
        VisitVector(&mScriptNoteMgr->GetNoteMarkers(), &markers);
    }
    VisitVector(&mCharacters, &names);
    VisitVector(&mCharacterExts, &names);
    VisitVector(&mSceneIntros, &names);
    VisitVector(&mSceneLocations, &names);
    VisitVector(&mSceneTimes, &names);
    VisitVector(&mTransitions, &names);
    VisitVector(&mActors, &names);
}
