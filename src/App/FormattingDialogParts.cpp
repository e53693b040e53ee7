#include "FormattingDialogParts.h"

#include "DocumentKinds.h"
#include "OMDocumentFeatures.h"
#include "OMEditElementsDialogController.h"
#include "OMFontDialog.h"
#include "OMNSDocument.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OMParagraphNumbersDialog.h"
#include "OMSPDocument.h"

#include <QApplication>

void InstallFormattingDialogParts()
{
    // Every font choice of the program, over the window in front (the
    // Elements window's Set Font... included).
    OMOrvaneCommonDialogFactory::SetFontDialog([](OVFontDesc& desc, int /*flag*/) {
        OMFontDialog dialog(&desc, false, QApplication::activeWindow());
        return dialog.DoFontDialog();
    });
    OMDocumentFeatures::Install("elementsDialogue:", [](OMNSDocument& document) {
        if (OVSPDocument* script = GetOVSPDocument(document))
            OMEditElementsDialogController::DoElementsDialog(*script, document.GetWindowWidget());
    });
    // Only over a script's own window.
    OMDocumentFeatures::Install("paragraphNumberDialogue:", [](OMNSDocument& document) {
        OMSPDocument* script = GetOMSPDocument(document);
        OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
        if (quire && quire->GetSPText() && script->GetSPWindow())
            OMParagraphNumbersDialog::ShowParagraphNumbersDialog(*quire,
                                                                 document.GetWindowWidget());
    });
}

void RemoveFormattingDialogParts()
{
    OMDocumentFeatures::Remove("paragraphNumberDialogue:");
    OMDocumentFeatures::Remove("elementsDialogue:");
    OMOrvaneCommonDialogFactory::SetFontDialog({});
}
