/*
 * Finds the document that shows the script and its window, then runs the options window over it,
 * passing itself as the holder of the settings to edit.
 */
#include "OMMoreContinuedDialog.h"

#include "FindScriptDocument.h"
#include "OMMoreContinuedOptions.h"
#include "OVScript.h"
#include "ScriptSettingsDocument.h"

OMMoreContinuedDialog::OMMoreContinuedDialog(OVScript& script) : OVMoreContinuedDialog(script) {}

OMMoreContinuedDialog::~OMMoreContinuedDialog() = default;

void OMMoreContinuedDialog::Run()
{
    OMSPDocument* document = FindScriptDocument(GetScript().GetIdentity());
    QWidget* window = ScriptWindowOf(document);
    if (!window)
        return;
    OMMoreContinuedOptions options(*this, document, window);
    options.DoModal();
}
