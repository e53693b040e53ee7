#include "OMReplaceCharacterDlgFactory.h"

#include "OMHighlightCharactersDlg.h"
#include "OMNSDocument.h"
#include "OMReplaceCharacterDlg.h"
#include "OMSPDocument.h"
#include "OVRTText.h"
#include "OVSPDocument.h"

void OMReplaceCharacterDlgFactory::RunDialog(OVScript* script)
{
    if (!script)
        return;
    // The title page is the script's own document's, whatever is in front.
    OMNSDocument* document = OMHighlightCharactersDlg::FindScriptDocument(script);
    auto* spDocument = document ? dynamic_cast<OMSPDocument*>(document->GetOMDocument()) : nullptr;
    OVSPDocument* quire = spDocument ? spDocument->GetQuireDocument() : nullptr;
    OMReplaceCharacterDlg dialog(script, quire ? quire->GetTitlePage() : nullptr,
                                 document ? document->GetWindowWidget() : nullptr);
    dialog.Run();
    // The renamed text and scene properties show at once.
    if (quire)
        quire->Refresh();
}

void OMReplaceCharacterDlgFactory::Install()
{
    SetInstance(new OMReplaceCharacterDlgFactory);
}

void OMReplaceCharacterDlgFactory::Remove()
{
    DeleteInstance();
}
