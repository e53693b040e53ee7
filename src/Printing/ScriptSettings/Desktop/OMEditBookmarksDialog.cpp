/*
 * Finds the document and window behind the text display and runs the bookmarks controller over
 * them.
 */
#include "OMEditBookmarksDialog.h"

#include "OMEditBookmarksDialogController.h"
#include "OVSPText.h"
#include "OVTextDisplay.h"
#include "ScriptSettingsDocument.h"

OMEditBookmarksDialog::OMEditBookmarksDialog(OVTextDisplay* display)
    : OVEditBookmarksDialog(display)
{}

OMEditBookmarksDialog::~OMEditBookmarksDialog() = default;

void OMEditBookmarksDialog::Run()
{
    OVTextDisplay* display = GetDisplay();
    // A missing display or a text of another class gives null, and the lookup below is handed that
    // null.
    auto* text = display ? dynamic_cast<OVSPText*>(display->GetTextInterface()) : nullptr;
    OMSPDocument* document = ScriptDocumentOfText(text);
    OMEditBookmarksDialogController controller(*this, document, ScriptWindowOf(document));
    controller.DoModal();
}
