#pragma once

#include "OVDeletionRun.h"
#include "OVElement.h"
#include "OVPageRun.h"
#include "OVQuireUndo.h"
#include "OVSPParagraphRun.h"
#include "OVScriptNoteMgr.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class OVSPText;

// An undo step of the script text. The engine knows nothing of the data the
// script keeps beside the characters, so the step takes a copy of the
// paragraph runs, the locked pages, the deleted-text runs and the note map
// when it is made, and puts them back once the engine records have been
// replayed. The copy is never refreshed: the redo step made by undoing holds
// the state from before the undo. A paragraph run is kept as its range and
// its contents, which steps share while they stay the same, so that a step
// costs the runs its edit changed rather than every run of the script.
class OVOrvaneQuireUndo : public OVQuireUndo
{
public:
    OVOrvaneQuireUndo(int kind, OVSPText* text);
    ~OVOrvaneQuireUndo() override;

    // The script's own names for its undo kinds, else the text's.
    std::string GetName() const override;
    // Runs, then locked pages (unlabelled ones get the label of their
    // place), deleted-text runs and the note map; elements the step added
    // leave the script's list, elements its undoing took away come back.
    void RestoreExtraState(OVQuireUndo& opposite) override;

    // A paste inside the step gave the script an element it lacked (a copy
    // as added, its style sheet defined in the text).
    void ElementAdded(const OVElement& element);

private:
    void RestoreElements(OVQuireUndo& opposite);

    OVSPText* mSPText;
    struct KeptRun
    {
        OVGenericRange<int> mRange;
        std::shared_ptr<const OVSPParagraphRun> mRun;
    };
    std::vector<KeptRun> mParagraphRuns;
    std::vector<OVPageRun> mLockedPages;
    // Empty when the text had no such manager when the step was made: then
    // there is nothing to put back, and whatever came since is kept.
    std::optional<std::vector<OVDeletionRun>> mDeletionRuns;
    // Shares the note objects with the manager, so that a note body edited
    // meanwhile keeps its edit.
    std::optional<OVScriptNoteMgr::NoteMap> mScriptNotes;
    // The elements the change this step undoes added to the script, and
    // those it took away. The engine keeps every style sheet it defined, so
    // an element put back finds its sheet as it left it.
    std::vector<OVElement> mElementsAdded;
    std::vector<OVElement> mElementsRemoved;
};
