/*
 * Turns a field kind and a page index into the text to show, worked out afresh from the script's
 * data at each call. Scene and label fields are looked up from the page's first position, and the
 * revision fields read the revision manager. Other kinds, and an object without a text, fall back
 * to the base class.
 */
#include "OVSPHeaderDisplayObject.h"

#include "HeaderFields.h"
#include "OVPageRangeSpec.h"
#include "OVPageRevisionIndexer.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"

OVSPHeaderDisplayObject::OVSPHeaderDisplayObject(std::int32_t fieldKind, OVSPText* text)
    : OVHeaderDisplayObject(fieldKind, text), mSPText(text)
{}

OVSPHeaderDisplayObject::~OVSPHeaderDisplayObject() = default;

std::string OVSPHeaderDisplayObject::GetText(std::int32_t pageIndex)
{
    if (!mSPText)
        return OVHeaderDisplayObject::GetText(pageIndex);
    OVSPTextData& data = mSPText->GetTextData();
    OVRevisionMgr& revisions = data.mRevisionMgr;
    switch (GetFieldKind()) {
    case kHeaderFieldScene:
    case kHeaderFieldLabel: {
        const OVTextPosition top(mSPText->GetRange(OVPageRangeSpec(pageIndex)).mStart);
        if (GetFieldKind() == kHeaderFieldScene)
            return data.mSceneNumberMgr.GetSceneNumber(top);
        return data.mSceneNumberMgr
            .FindNumberedParagraph(OVSceneNumberMgr::kLabel, top, false, nullptr)
            .mString;
    }
    case kHeaderFieldActiveRevision:
        // Asking an empty manager for its active set would make one.
        return revisions.GetRevisions().empty() ? "" : revisions.GetActiveRevision().GetName();
    case kHeaderFieldCollatedRevisions: {
        OVPageRevisionIndexer* indexer = OVPageRevisionIndexer::GetInstalled();
        // Having no indexer gives -1, so it ends in the same empty field as a page that shows no
        // set.
        const std::int32_t index =
            indexer ? indexer->GetPageRevisionIndex(*mSPText, pageIndex) : -1;
        // The index comes from an installed object, so it is checked against the list here: with
        // three sets, 0 to 2 name one, while -1 or 3 gives an empty field.
        if (index < 0 || static_cast<std::size_t>(index) >= revisions.GetRevisions().size())
            return "";
        return revisions.GetRevisions()[static_cast<std::size_t>(index)].GetName();
    }
    default:
        return OVHeaderDisplayObject::GetText(pageIndex);
    }
}
