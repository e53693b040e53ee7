/*
 * Holds the print choices of the process and moves them to and from the stored preferences.
 * Instance loads the record once; after that, changes made through the setters stay in memory
 * until Save is called. Load starts from Clear, so an absent key gives the cleared value and not a
 * leftover. The format assistant settings bypass the record and use the store directly at each
 * call.
 */
#include "OVPrintingPrefs.h"

#include "OVPreference.h"

namespace {

// These strings are the names under which values are already stored, so changing one makes the old
// value unreachable.
const char* const kPrintBackwardsKey = "Print Backwards";
const char* const kPrintColoredTextKey = "Print Colored Text";
const char* const kPrintWhichPagesKey = "Print Which Pages";
const char* const kPrintRevisionSetKey = "Print Revision Set";
const char* const kPrintColoredRevisionsKey = "Print Colored Revisions";
const char* const kPrintTitlePageKey = "Print Title Page";
const char* const kPrintCharacterSidesKey = "Print Character Sides";
const char* const kRunFormatAssistantKey = "Print Run Format Assistant";
const char* const kRunFormatAssistantAskKey = "Print Run Format Assistant Ask";

// Relies on GetBool leaving value alone when the key is absent, which is how true survives as the
// default.
bool GetBoolDefaultTrue(const char* key)
{
    bool value = true;
    OVPreference().GetBool(key, value);
    return value;
}

} // namespace

OVPrintingPrefs& OVPrintingPrefs::Instance()
{
    // The lambda loads a local record before the static is initialised, so no caller sees it half
    // filled, and the language runs this only once even when threads arrive together.
    static OVPrintingPrefs prefs = [] {
        OVPrintingPrefs loaded;
        loaded.Load();
        return loaded;
    }();
    return prefs;
}

OVPrintingPrefs::OVPrintingPrefs()
{
    // The flags and numbers have no initialisers of their own, so this call is what gives them
    // defined values.
    Clear();
}

void OVPrintingPrefs::Clear()
{
    mPrintBackwards = false;
    mColoredRevisions = false;
    mWhichPages = 0;
    mRevisionSet = 0;
    mDialogText.clear();
    mTitlePage = false;
    mColoredText = false;
    mCharacterSides.clear();
    mFirstDialogFlag = false;
    mSecondDialogFlag = false;
}

void OVPrintingPrefs::Load()
{
    Clear();
    const OVPreference prefs;
    prefs.GetBool(kPrintBackwardsKey, mPrintBackwards);
    prefs.GetBool(kPrintColoredTextKey, mColoredText);
    int number = 0;
    prefs.GetInt(kPrintWhichPagesKey, number);
    mWhichPages = number;
    // Reset before the second read; otherwise a missing revision set key would take over the
    // number just read for the pages, say 2.
    number = 0;
    prefs.GetInt(kPrintRevisionSetKey, number);
    mRevisionSet = number;
    prefs.GetBool(kPrintColoredRevisionsKey, mColoredRevisions);
    prefs.GetBool(kPrintTitlePageKey, mTitlePage);
    prefs.GetString(kPrintCharacterSidesKey, mCharacterSides);
}

void OVPrintingPrefs::Save() const
{
    OVPreference prefs;
    prefs.SetBool(kPrintBackwardsKey, mPrintBackwards);
    prefs.SetBool(kPrintColoredTextKey, mColoredText);
    prefs.SetInt(kPrintWhichPagesKey, mWhichPages);
    prefs.SetInt(kPrintRevisionSetKey, mRevisionSet);
    prefs.SetBool(kPrintColoredRevisionsKey, mColoredRevisions);
    prefs.SetBool(kPrintTitlePageKey, mTitlePage);
    prefs.SetString(kPrintCharacterSidesKey, mCharacterSides);
}

bool OVPrintingPrefs::GetRunFormatAssistant()
{
    return GetBoolDefaultTrue(kRunFormatAssistantKey);
}

void OVPrintingPrefs::SetRunFormatAssistant(bool value)
{
    OVPreference().SetBool(kRunFormatAssistantKey, value);
}

bool OVPrintingPrefs::GetRunFormatAssistantAsk()
{
    return GetBoolDefaultTrue(kRunFormatAssistantAskKey);
}

void OVPrintingPrefs::SetRunFormatAssistantAsk(bool value)
{
    OVPreference().SetBool(kRunFormatAssistantAskKey, value);
}

// A value of 3 or -1 gives 0, while 2 stays 2. Load keeps the stored number as it is, so the
// conversion is left to the caller.
std::int32_t OVPrintingPrefs::ConvertWhichPages(std::int32_t value)
{
    return value == 1 || value == 2 ? value : 0;
}
