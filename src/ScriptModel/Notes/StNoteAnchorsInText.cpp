#include "StNoteAnchorsInText.h"

#include "OVRangeSpec.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPText.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "OVScriptNoteMgr.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "StQuietScriptEdit.h"

#include <algorithm>

namespace {

// The kind an anchor names for the note: reading gives a note its anchor's
// kind's name as type, so the kind named after the type; 0, no kind, for a
// note without a type.
std::int32_t KindOf(const OVScriptNote& note, const std::vector<OVNoteMarker>& kinds)
{
    if (note.GetType().empty())
        return 0;
    for (const OVNoteMarker& kind : kinds)
        if (kind.GetName() == note.GetType())
            return kind.GetID();
    return 0;
}

} // namespace

StNoteAnchorsInText::StNoteAnchorsInText(OVSPText& text) : mText(text)
{
    OVScriptNoteMgr* notes = text.GetScriptNoteMgr();
    if (!notes)
        return;
    OVSPParagraphDataMgr& runs = text.GetTextData().mParagraphDataMgr;
    std::vector<OVNoteMarker>& kinds = notes->GetNoteMarkers();
    mKinds = kinds.size();
    int lastKind = 0;
    for (const OVNoteMarker& kind : kinds)
        lastKind = std::max(lastKind, kind.GetID());
    // A type no kind is named after gets a kind of its own for the write.
    const auto kindFor = [&](const OVScriptNote& note) {
        const std::int32_t found = KindOf(note, kinds);
        if (found != 0 || note.GetType().empty())
            return found;
        OVNoteMarker kind;
        kind.SetName(note.GetType());
        kind.SetID(++lastKind);
        kinds.push_back(kind);
        return kind.GetID();
    };
    try {
        {
            StQuietScriptEdit quiet(text);
            for (std::size_t i = 0; i < runs.GetRunCount(); ++i) {
                const OVSPParagraphRun* run = runs.GetRun(static_cast<int>(i));
                const OVGenericRange<int> paragraph =
                    text.GetParagraphRange(run->GetRange().mStart);
                std::int32_t end = paragraph.mEnd;
                if (end > paragraph.mStart && text.GetCharAt(end - 1) == '\r')
                    --end;
                for (const int id : run->GetScriptNoteIDs()) {
                    const std::shared_ptr<OVScriptNote> note = notes->FindScriptNote(id);
                    if (!note)
                        continue;
                    OVScriptNoteEmbeddedRef anchor(kindFor(*note), note->GetFlag(), &text);
                    anchor.SetNoteId(id);
                    text.SetSelection(OVRangeSpec(end, end), false);
                    const std::int32_t before = text.GetTextLength();
                    text.InsertEmbeddedRef(anchor, OVTextPosition(end), false);
                    if (text.GetTextLength() == before)
                        continue;
                    mAnchors.push_back(end);
                    end += text.GetTextLength() - before;
                }
            }
        }
        for (std::size_t i = 0; i < runs.GetRunCount(); ++i) {
            OVSPParagraphRun* run = runs.GetRun(static_cast<int>(i));
            if (run->GetScriptNoteCount() == 0)
                continue;
            mRunIds.emplace_back(run->GetRange().mStart, run->GetScriptNoteIDs());
            run->SetScriptNoteIDs({});
        }
    } catch (...) {
        Restore();
        throw;
    }
}

StNoteAnchorsInText::~StNoteAnchorsInText()
{
    if (mRestored)
        return;
    try {
        Restore();
    } catch (...) {
        // The error on its way out is the one to report.
    }
}

void StNoteAnchorsInText::Restore()
{
    mRestored = true;
    if (OVScriptNoteMgr* notes = mText.GetScriptNoteMgr()) {
        std::vector<OVNoteMarker>& kinds = notes->GetNoteMarkers();
        if (kinds.size() > mKinds)
            kinds.resize(mKinds);
    }
    OVSPParagraphDataMgr& runs = mText.GetTextData().mParagraphDataMgr;
    // A run left with nothing else to hold may have gone meanwhile.
    for (const auto& [start, ids] : mRunIds) {
        OVSPParagraphRun* run = runs.FindRunAt(start);
        if (!run) {
            run = runs.InsertRunAt(start);
            run->SetRange(mText.GetParagraphRange(start));
        }
        run->SetScriptNoteIDs(ids);
    }
    mRunIds.clear();
    StQuietScriptEdit quiet(mText);
    // From the last: the anchors before stay where they went in. The plain
    // engine deletion, as reading takes anchors out: the script text's own
    // would take the notes of a paragraph it empties.
    for (auto at = mAnchors.rbegin(); at != mAnchors.rend(); ++at)
        mText.OVQuireText::RemoveText(OVRangeSpec(*at, std::min(*at + 2, mText.GetTextLength())));
    mAnchors.clear();
}
