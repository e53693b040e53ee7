/*
 * Runs the title page's print job from start to finish in one call. The script's print spec goes
 * to the dialog, then makes the context that the page printer draws into. A missing platform print
 * info, a cancelled dialog or a context without an implementation ends the call with false.
 */
#include "OMTitlePagePrinter.h"

#include "LPrintSpec.h"
#include "OMGenericPrintDialog.h"
#include "OMPrintSpec.h"
#include "OVOrvaneStrings.h"
#include "OVPrintContext.h"
#include "OVPrintQuireObject.h"
#include "OVPrintSpec.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVStringResourceMgr.h"
#include "StPageView.h"
#include "StPrintSession.h"

#include <memory>

bool OMTitlePagePrinter::Print(OVSPDocument& script, OVRTText& titlePage)
{
    OVPrintSpec spec = script.GetPrintSpec();
    auto* platform = dynamic_cast<OMPrintSpec*>(spec.GetImp());
    LPrintSpec* printInfo = platform ? platform->GetPrintInfo() : nullptr;
    if (!printInfo)
        return false;
    // One session from the panel to the last page, on the printer chosen.
    std::unique_ptr<StPrintSession> session;
    // A session already held by the print info is reused. A new one, declared before the dialog
    // and the job, outlives both.
    if (!printInfo->HasSession())
        session = std::make_unique<StPrintSession>(printInfo);
    StPageView pageView(&titlePage);
    OMGenericPrintDialog dialog;
    if (!dialog.DoModal(spec, titlePage.GetPageCount(true)))
        return false;
    OVPrintContext job = spec.CreatePrintContext();
    if (!job.GetImp())
        return false;
    OVPrintQuireObject printer(job, GetResourceString(kOrvaneTitlePagePrintNameStr), &titlePage,
                               std::string());
    return printer.Run();
}
