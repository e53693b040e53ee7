/*
 * Edits a private copy of the text's revision manager: sets are added, deleted and stepped through
 * on the copy alone, and AcceptChanges assigns the whole copy back to the text. The text itself is
 * only read before that, to ask whether a set's id still marks something. Ids deleted here are
 * remembered as long as the dialog lives, because their marks stay in the text until acceptance
 * and a new set with the same id would take them over.
 */
#include "OVRevisionsDialog.h"

#include "OVDialogFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVRevisionObject.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVString.h"
#include "OVStringResource.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"

#include <algorithm>

namespace {

constexpr int kActiveRevisionSetCannotBeDeletedText = 32886;
constexpr int kRevisionSetMarksTextText = 32887;

} // namespace

// The text is held by reference and must outlive the dialog.
OVRevisionsDialog::OVRevisionsDialog(OVSPText& text)
    : mRevisions(text.GetTextData().mRevisionMgr), mText(text)
{
    PostUsageEvent("Revisions");
}

OVRevisionsDialog::~OVRevisionsDialog() = default;

std::string OVRevisionsDialog::GetActiveRevisionName()
{
    return mRevisions.GetActiveRevision().GetName();
}

OVColor OVRevisionsDialog::GetPageColorForIndex(int index)
{
    return GetRevisionPageColor(index);
}

int OVRevisionsDialog::GetPageColorIndex(const OVColor& color)
{
    // The search starts at 1 because 0 is also the answer for an unknown colour, so white needs no
    // comparison of its own.
    for (int index = 1; index < kPageColorCount; ++index) {
        if (GetRevisionPageColor(index) == color)
            return index;
    }
    return 0;
}

std::int32_t OVRevisionsDialog::AddRevision()
{
    std::vector<OVRevisionObject>& sets = mRevisions.GetRevisions();
    // Both lists are needed: a set deleted here is no longer found in the manager, yet its id must
    // stay reserved.
    const auto taken = [&](std::int32_t id) {
        return std::find(mDeletedIDs.begin(), mDeletedIDs.end(), id) != mDeletedIDs.end() ||
               mRevisions.FindRevision(id) != nullptr;
    };
    // With sets 1, 2 and 4 present and 3 deleted in this dialog, the new id is 5.
    std::int32_t id = 1;
    while (id <= kHighestRevisionID && taken(id))
        ++id;
    if (id > kHighestRevisionID) {
        // -1 would mean "any set" to the text's revision searches.
        OVDialogFactory::ShowMessageBox(OVString(OVXMLStringKey("kRevisionSetsAllTaken")).mString,
                                        std::string(), OVDialogFactory::kOKButtons,
                                        kCautionDialogType);
        return -1;
    }

    const std::string base = OVString(OVXMLStringKey("kNewRevisionSetName")).mString;
    const auto named = [&](const std::string& name) {
        return std::any_of(sets.begin(), sets.end(),
                           [&](const OVRevisionObject& set) { return set.GetName() == name; });
    };
    std::string name = base;
    // The bare base name is tried first, then base1, base2 and so on; with the base name and base1
    // in use the result is base2.
    for (int number = 1; named(name); ++number)
        name = base + std::to_string(number);

    OVRevisionObject set;
    set.SetName(name);
    set.SetID(id);
    // Appending keeps the existing indexes valid, the active one included, but may move the sets
    // in memory, so references to single sets do not survive this call.
    sets.push_back(set);
    return id;
}

bool OVRevisionsDialog::DeleteRevision(int index)
{
    std::vector<OVRevisionObject>& sets = mRevisions.GetRevisions();
    if (index < 0 || index >= static_cast<int>(sets.size()))
        return false;
    const std::int32_t active = mRevisions.GetActiveRevisionIndex();
    if (index == active) {
        OVDialogFactory::ShowMessageBox(
            OVStringResource(kActiveRevisionSetCannotBeDeletedText).GetString(), std::string(),
            OVDialogFactory::kOKButtons, kCautionDialogType);
        return false;
    }
    // Judged by the set's id: the working copy's indexes need not be the
    // text's once a set was deleted here.
    const std::int32_t id = sets[static_cast<std::size_t>(index)].GetID();
    // Id 0 is not looked up in the text, so such a set goes without a question.
    if (id != 0 && mText.RangeHasParagraphRevision(OVDocumentRangeSpec(), id)) {
        const int answer =
            OVDialogFactory::ShowMessageBox(OVStringResource(kRevisionSetMarksTextText).GetString(),
                                            std::string(), OVDialogFactory::kOKCancelButtons,
                                            kCautionDialogType, nullptr, "Delete", "Don't Delete");
        if (answer != OVDialogFactory::kOKAnswer)
            return false;
    }
    // Uses the id copied above, as erasing shifts the later sets down.
    mDeletedIDs.push_back(id);
    sets.erase(sets.begin() + index);
    // The active index must follow its set: with 3 active, deleting set 1 moves it to 2, while
    // deleting set 4 leaves it alone.
    if (index < active)
        mRevisions.SetActiveRevision(active - 1);
    return true;
}

bool OVRevisionsDialog::GoToNextRevisionSet()
{
    const std::int32_t active = mRevisions.GetActiveRevisionIndex();
    // The last set has no successor: with three sets and index 2 active, 3 >= 3 refuses before the
    // user is asked.
    if (active + 1 >= GetRevisionCount())
        return false;
    const int answer = OVDialogFactory::ShowMessageBox(
        "Moving to the next revision set cannot be undone.", std::string(),
        OVDialogFactory::kOKCancelButtons, kCautionDialogType, nullptr, "Continue", "Cancel");
    if (answer != OVDialogFactory::kOKAnswer)
        return false;
    mRevisions.SetActiveRevision(active + 1);
    return true;
}

void OVRevisionsDialog::AcceptChanges()
{
    // The new sets must be in place before the clean-up, which judges marks by the sets the text
    // has. The assignment replaces the settings along with the sets.
    mText.GetTextData().mRevisionMgr = mRevisions;
    mText.ClearOrphanRevisionMarks();
}
