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
}

OVMoreContinuedDialog::~OVMoreContinuedDialog() = default;

void OVMoreContinuedDialog::Run() {}

void OVMoreContinuedDialog::Apply()
{
    mScript.SetMoreContinued(mMoreContinued);
    OVSPText* text = mScript.GetText();
    if (!text)
        return;
    // The markers' height follows their font.
    text->ResetMoreContinuedHeight();
    text->InvalidateRange(kDocumentRangeSpec);
    text->PostNotification(kScriptChangedNotification);
}
