/*
 * Edits a copy of a script's MORE and CONT'D settings beside a snapshot of them. IsChanged
 * compares the two; Apply stores the copy and refreshes the text, but leaves the snapshot, so
 * IsChanged still answers against the opening state.
 */
#include "OVMoreContinuedDialog.h"

#include "OVFontMappingMgr.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"

OVMoreContinuedDialog::OVMoreContinuedDialog(OVScript& script)
    : mMoreContinued(script.GetMoreContinued()), mScript(script)
{
    if (OVFontMappingMgr* mapping = OVFontMappingMgr::Instance()) {
        OVFontSpec& font = mMoreContinued.GetFontSpec();
        font.SetFont(mapping->MapFontName(font.GetFont()));
    }
    // Taken after the font mapping, so a substituted font alone does not count as a change.
    mOpened = mMoreContinued;
}

bool OVMoreContinuedDialog::IsChanged() const
{
    const OVMoreContinued& a = mMoreContinued;
    const OVMoreContinued& b = mOpened;
    return !(a.mFontSpec == b.mFontSpec) || a.mFlags != b.mFlags || a.mStrings != b.mStrings ||
           a.mAutoCharacterContinued != b.mAutoCharacterContinued ||
           a.mDrawContinuedNums != b.mDrawContinuedNums;
}

OVMoreContinuedDialog::~OVMoreContinuedDialog() = default;

void OVMoreContinuedDialog::Run() {}

void OVMoreContinuedDialog::Apply()
{
    // Stored before the text is looked up, so a script without one still gets the settings.
    mScript.SetMoreContinued(mMoreContinued);
    OVSPText* text = mScript.GetText();
    if (!text)
        return;
    // The markers' height follows their font.
    text->ResetMoreContinuedHeight();
    text->InvalidateRange(kDocumentRangeSpec);
    text->PostNotification(kScriptChangedNotification);
}
