/*
 * Holds the working state of the settings dialog: it edits the script's lists directly and keeps
 * copies to go back to. SelectList picks the adapter that the row methods work through, while
 * sorting characters and keeping entries go to the script's vectors themselves. The separators
 * behave differently, since edits stay in the dialog's own strings until StoreSeparators writes
 * them. HasChanges compares the script, not those strings, with the copies, so separator edits
 * count only once stored.
 */
#include "OVScribefillDialog.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSPTextScript.h"
#include "OVScribefillMgr.h"
#include "OVString.h"
#include "OVUsageEvent.h"
#include "OVWaitCursor.h"

#include <algorithm>

namespace {

// Bit of a font style: the element is drawn in capitals.
constexpr int kScribefillAllCapsStyle = 0x8000;

bool IsElementUpperCase(OVSPText& text, int elementType)
{
    // A text without a script, or a script without this element, counts as not upper-case.
    OVSPTextScript* script = text.GetScript();
    const OVElement* element = script ? script->GetElementList().FindByType(elementType) : nullptr;
    return element && (element->GetFontSpec().GetStyle() & kScribefillAllCapsStyle) != 0;
}

template <class Entry>
void KeepListEntries(std::vector<Entry>& list, const std::vector<int>& indexes)
{
    // The indexes refer to the list as it is now, so the result is built apart and then replaces
    // it. An index given twice gives two copies, and the test for negatives comes before the cast,
    // which would make them huge.
    std::vector<Entry> kept;
    kept.reserve(indexes.size());
    for (const int index : indexes)
        if (index >= 0 && static_cast<std::size_t>(index) < list.size())
            kept.push_back(list[static_cast<std::size_t>(index)]);
    list = std::move(kept);
}

template <class Entry> bool SameNames(const std::vector<Entry>& a, const std::vector<Entry>& b)
{
    // Passing both ends lets lists of different length compare as unequal. Only names count, with
    // their case, so a change to anything else in a character is not noticed.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Entry& x, const Entry& y) { return x.GetName() == y.GetName(); });
}

} // namespace

// The text must not be null and must outlive the dialog, which keeps pointers to it and to its
// lists. The adapters get the addresses of the vectors, and assigning new contents to a vector, as
// RestoreLists does, leaves its address as it was.
OVScribefillDialog::OVScribefillDialog(OVSPText* text)
    : mText(text), mSavedSceneIntros(text->GetTextData().mSceneIntros),
      mSavedCharacters(text->GetTextData().mCharacters),
      mSavedSceneLocations(text->GetTextData().mSceneLocations),
      mSavedTransitions(text->GetTextData().mTransitions),
      mSavedSceneTimes(text->GetTextData().mSceneTimes),
      mSavedCharacterExts(text->GetTextData().mCharacterExts),
      mSceneIntros(&text->GetTextData().mSceneIntros),
      mCharacters(&text->GetTextData().mCharacters),
      mSceneLocations(&text->GetTextData().mSceneLocations),
      mTransitions(&text->GetTextData().mTransitions),
      mSceneTimes(&text->GetTextData().mSceneTimes),
      mCharacterExts(&text->GetTextData().mCharacterExts)
{
    PostUsageEvent("Scribefill");
    mTimeSeparator = text->GetTextData().mTimeSeparator;
    mSceneIntroSeparator = text->GetTextData().mSceneIntroSeparator;
    mSavedTimeSeparator = mTimeSeparator;
    mSavedSceneIntroSeparator = mSceneIntroSeparator;
    mCurrentList = &mCharacters;
    // The three styles are read once, so a style changed while the dialog exists does not reach
    // it.
    mCharacterUpperCase = IsElementUpperCase(*text, OVElement::kCharacterType);
    mSceneHeadingUpperCase = IsElementUpperCase(*text, OVElement::kSceneHeadingType);
    mTransitionUpperCase = IsElementUpperCase(*text, OVElement::kTransitionType);
}

OVScribefillDialog::ListAdapter* OVScribefillDialog::SelectList(int kind)
{
    switch (kind) {
    case OVScribefillMgr::kCharacterExtensions:
        mCurrentList = &mCharacterExts;
        break;
    case OVScribefillMgr::kSceneIntros:
        mCurrentList = &mSceneIntros;
        break;
    case OVScribefillMgr::kSceneLocations:
        mCurrentList = &mSceneLocations;
        break;
    case OVScribefillMgr::kSceneTimes:
        mCurrentList = &mSceneTimes;
        break;
    case OVScribefillMgr::kTransitions:
        mCurrentList = &mTransitions;
        break;
    default:
        mCurrentList = &mCharacters;
        break;
    }
    return mCurrentList;
}

int OVScribefillDialog::GetCurrentKind() const
{
    // The kind is told by the address of the adapter. No list, or an adapter that is not one of
    // the dialog's own, counts as the characters.
    if (mCurrentList == &mCharacterExts)
        return OVScribefillMgr::kCharacterExtensions;
    if (mCurrentList == &mSceneIntros)
        return OVScribefillMgr::kSceneIntros;
    if (mCurrentList == &mSceneLocations)
        return OVScribefillMgr::kSceneLocations;
    if (mCurrentList == &mSceneTimes)
        return OVScribefillMgr::kSceneTimes;
    if (mCurrentList == &mTransitions)
        return OVScribefillMgr::kTransitions;
    return OVScribefillMgr::kCharacterNames;
}

bool OVScribefillDialog::IsCurrentListUpperCase() const
{
    // Without this test a missing list would pass for the characters, because GetCurrentKind
    // answers their kind for null.
    if (!mCurrentList)
        return false;
    switch (GetCurrentKind()) {
    case OVScribefillMgr::kSceneLocations:
    case OVScribefillMgr::kSceneTimes:
        return mSceneHeadingUpperCase;
    case OVScribefillMgr::kTransitions:
        return mTransitionUpperCase;
    default:
        return mCharacterUpperCase;
    }
}

void OVScribefillDialog::RebuildCurrentList()
{
    // Does nothing when no manager is installed. The manager writes straight into the script's
    // list, so RestoreLists can still undo it.
    if (OVScribefillMgr* manager = OVScribefillMgr::GetInstalledMgr())
        manager->RebuildList(*mText, GetCurrentKind());
}

void OVScribefillDialog::AlphabetizeCurrentList()
{
    const OVWaitCursor wait;
    // Entries are copied out through the adapter as plain OVNameObjects, sorted and written back.
    // For characters that would move the names and leave the rest of each OVCharacter behind, so
    // they are sorted in their own vector below.
    if (mCurrentList && mCurrentList != &mCharacters) {
        const int count = mCurrentList->GetCount();
        std::vector<OVNameObject> entries;
        entries.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index)
            entries.push_back(*mCurrentList->GetAt(index));
        std::sort(entries.begin(), entries.end(), OVNameObject::IsNameLess);
        for (int index = 0; index < count; ++index)
            *mCurrentList->GetAt(index) = entries[static_cast<std::size_t>(index)];
        return;
    }
    std::vector<OVCharacter>& characters = mText->GetTextData().mCharacters;
    std::sort(characters.begin(), characters.end(), OVNameObject::IsNameLess);
}

void OVScribefillDialog::RestoreLists()
{
    // The separators are left out: the script keeps its old ones as long as StoreSeparators has
    // not been called.
    OVSPTextData& data = mText->GetTextData();
    data.mSceneIntros = mSavedSceneIntros;
    data.mCharacters = mSavedCharacters;
    data.mSceneLocations = mSavedSceneLocations;
    data.mTransitions = mSavedTransitions;
    data.mSceneTimes = mSavedSceneTimes;
    data.mCharacterExts = mSavedCharacterExts;
}

std::string OVScribefillDialog::GetShownText(const std::string& name) const
{
    // Works on a copy, so the stored name keeps its case. With no list on show the title case
    // branch is taken.
    OVString shown(name);
    if (IsCurrentListUpperCase())
        shown.ToUpper();
    else
        shown.ToTitleCase();
    return shown.mString;
}

std::string OVScribefillDialog::GetRowText(int index) const
{
    if (!mCurrentList || index < 0 || index >= mCurrentList->GetCount())
        return std::string();
    return GetShownText(mCurrentList->GetAt(index)->GetName());
}

int OVScribefillDialog::AppendEntry(const std::string& name)
{
    if (!mCurrentList)
        return -1;
    // The count before the insertion is the index of the new last entry. Empty and repeated names
    // are not filtered here.
    const int count = mCurrentList->GetCount();
    mCurrentList->Insert({count, 0}, OVNameObject(name));
    return count;
}

void OVScribefillDialog::RenameEntry(int index, const std::string& name)
{
    // The entry is renamed in place instead of being replaced, so a character stays the same
    // OVCharacter object.
    if (mCurrentList && index >= 0 && index < mCurrentList->GetCount())
        mCurrentList->GetAt(index)->SetName(name);
}

void OVScribefillDialog::KeepEntries(const std::vector<int>& indexes)
{
    OVSPTextData& data = mText->GetTextData();
    // Goes to the typed vectors and not through the adapter, so whole entries are copied. With no
    // list on show the characters are filtered, and an empty index list empties the chosen list.
    switch (GetCurrentKind()) {
    case OVScribefillMgr::kCharacterExtensions:
        KeepListEntries(data.mCharacterExts, indexes);
        break;
    case OVScribefillMgr::kSceneIntros:
        KeepListEntries(data.mSceneIntros, indexes);
        break;
    case OVScribefillMgr::kSceneLocations:
        KeepListEntries(data.mSceneLocations, indexes);
        break;
    case OVScribefillMgr::kSceneTimes:
        KeepListEntries(data.mSceneTimes, indexes);
        break;
    case OVScribefillMgr::kTransitions:
        KeepListEntries(data.mTransitions, indexes);
        break;
    default:
        // The actors go with their characters.
        KeepListEntries(data.mCharacters, indexes);
        break;
    }
}

void OVScribefillDialog::StoreSeparators()
{
    OVSPTextData& data = mText->GetTextData();
    data.mTimeSeparator = mTimeSeparator;
    data.mSceneIntroSeparator = mSceneIntroSeparator;
}

bool OVScribefillDialog::HasChanges() const
{
    const OVSPTextData& data = mText->GetTextData();
    return !SameNames(data.mSceneIntros, mSavedSceneIntros) ||
           !SameNames(data.mCharacters, mSavedCharacters) ||
           !SameNames(data.mSceneLocations, mSavedSceneLocations) ||
           !SameNames(data.mTransitions, mSavedTransitions) ||
           !SameNames(data.mSceneTimes, mSavedSceneTimes) ||
           !SameNames(data.mCharacterExts, mSavedCharacterExts) ||
           data.mTimeSeparator != mSavedTimeSeparator ||
           data.mSceneIntroSeparator != mSavedSceneIntroSeparator;
}
