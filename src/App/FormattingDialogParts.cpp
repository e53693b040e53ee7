/*
 * Connects the formatting dialogs to named document features and to the common dialog factory.
 * Each feature looks up its script when it runs and silently does nothing if the document does not
 * qualify. RemoveFormattingDialogParts undoes the installation in exactly the reverse order.
 */
#include "FormattingDialogParts.h"

#include "DocumentKinds.h"
#include "OMDocumentFeatures.h"
#include "OMEditBookmarksDialogFactory.h"
#include "OMEditElementsDialogController.h"
#include "OMFontDialog.h"
#include "OMMacrosDialog.h"
#include "OMMoreContinuedDialogFactory.h"
#include "OMNSDocument.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OMParagraphNumbersDialog.h"
#include "OMSPDocument.h"
#include "OMScribefillSettingsDialog.h"

#include <QApplication>

void InstallFormattingDialogParts()
{
    // Every font choice of the program, over the window in front (the
    // Elements window's Set Font... included).
    OMOrvaneCommonDialogFactory::SetFontDialog([](OVFontDesc& desc, int /*flag*/) {
        // The dialog works on the caller's description through its address, and the flag is
        // ignored. With no active window the parent is null and the dialog has no owner.
        OMFontDialog dialog(&desc, false, QApplication::activeWindow());
        return dialog.DoFontDialog();
    });
    // A script is enough here; its text and window are not tested, unlike in the three features
    // below.
    OMDocumentFeatures::Install("elementsDialogue:", [](OMNSDocument& document) {
        if (OVSPDocument* script = GetOVSPDocument(document))
            OMEditElementsDialogController::DoElementsDialog(*script, document.GetWindowWidget());
    });
    // Only over a script's own window.
    OMDocumentFeatures::Install("paragraphNumberDialogue:", [](OMNSDocument& document) {
        // A quire that is not null implies a script that is not null, so the test below may use
        // script without checking it again.
        OMSPDocument* script = GetOMSPDocument(document);
        OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
        if (quire && quire->GetSPText() && script->GetSPWindow())
            OMParagraphNumbersDialog::ShowParagraphNumbersDialog(*quire,
                                                                 document.GetWindowWidget());
    });
    // The script's settings: Script > Edit Bookmarks… and MORE and CONT'D…,
    // Document > Macros… and Scribefill…, over a script's own window.
    OMEditBookmarksDialogFactory::Install();
    OMMoreContinuedDialogFactory::Install();
    // Same conditions as for paragraph numbers: a script, its text and its own window.
    OMDocumentFeatures::Install("editMacros:", [](OMNSDocument& document) {
        OMSPDocument* script = GetOMSPDocument(document);
        OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
        if (quire && quire->GetSPText() && script->GetSPWindow())
            OMMacrosDialog::ShowMacrosDialog(*quire, document.GetWindowWidget());
    });
    OMDocumentFeatures::Install("editScribefill:", [](OMNSDocument& document) {
        OMSPDocument* script = GetOMSPDocument(document);
        OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
        if (quire && quire->GetSPText() && script->GetSPWindow())
            OMScribefillSettingsDialog::ShowScribefillSettings(*quire, document.GetWindowWidget());
    });
}

void RemoveFormattingDialogParts()
{
    OMDocumentFeatures::Remove("editScribefill:");
    OMDocumentFeatures::Remove("editMacros:");
    OMMoreContinuedDialogFactory::Remove();
    OMEditBookmarksDialogFactory::Remove();
    OMDocumentFeatures::Remove("paragraphNumberDialogue:");
    OMDocumentFeatures::Remove("elementsDialogue:");
    // The empty braces pass no function, so the factory lets go of the font dialog lambda.
    OMOrvaneCommonDialogFactory::SetFontDialog({});
}
