/*
 * Takes a script from the print panel to the finished job. DoPrintDialog runs the panel and then,
 * as the preferences ask, the question and the scan; a cancelled panel or a failed check answers
 * false. DoPrint checks the margins, hides the script notes and builds the OVPrintScript that
 * selects and draws the pages. The margin check has to come before that object exists, because its
 * constructor lays out and counts the pages.
 */
#include "OVScriptPrintMgr.h"

#include "HeaderFooterMargins.h"
#include "OVDialogFactory.h"
#include "OVFormatAssistantFactory.h"
#include "OVPreScanDialog.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintDialog.h"
#include "OVPrintDialogFactory.h"
#include "OVPrintScript.h"
#include "OVPrintingPrefs.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVStringResource.h"
#include "StHideScriptNotes.h"

#include <cmath>
#include <memory>

namespace {

// Shown when the user turned the scan before printing off.
constexpr int kFormatAssistantTurnedOffText = 237;

// Rounds to the nearest point: 8.5 inches give 612, and 8.27 inches give 595.44, hence 595.
int InchesToWholePoints(double inches)
{
    return static_cast<int>(std::lround(inches * 72));
}

} // namespace

OVScriptPrintMgr::OVScriptPrintMgr(const OVPrintSpec& spec, OVSPDocument* document)
    : OVPrintMgr(spec, document), mScriptDocument(document)
{}

OVScriptPrintMgr::~OVScriptPrintMgr() = default;

bool OVScriptPrintMgr::DoPrintDialog()
{
    OVPrintDialogFactory* factory = OVPrintDialogFactory::Instance();
    if (!factory)
        return false;
    const std::unique_ptr<OVPrintDialog> dialog = factory->CreatePrintDialog(mScriptDocument);
    if (!dialog)
        return false;
    OVPrintSpec spec = GetPrintSpec();
    if (!dialog->DoModal(spec))
        return false;
    if (!OVFormatAssistantFactory::Instance() || !OVPrintingPrefs::GetRunFormatAssistant())
        return true;
    // With asking switched off, the scan runs without a question and its result alone decides.
    if (OVPrintingPrefs::GetRunFormatAssistantAsk())
        return RunPreScanQuestion();
    return RunPrePrintCheck();
}

bool OVScriptPrintMgr::RunPreScanQuestion()
{
    OVPreScanDialog question;
    const bool printNow = question.DoModal();
    const bool turnOff = question.GetTurnOffFormatAssistant();
    // The preference means the opposite of the box, so ticking "don't ask again" stores false.
    OVPrintingPrefs::SetRunFormatAssistantAsk(!question.GetDontAskAgain());
    OVPrintingPrefs::SetRunFormatAssistant(!turnOff);
    if (turnOff)
        OVDialogFactory::ShowMessageBox(OVStringResource(kFormatAssistantTurnedOffText).GetString(),
                                        std::string(), OVDialogFactory::kOKButtons,
                                        kNoteDialogType);
    if (printNow)
        return true;
    return RunPrePrintCheck();
}

bool OVScriptPrintMgr::RunPrePrintCheck()
{
    OVFormatAssistantFactory* factory = OVFormatAssistantFactory::Instance();
    OVSPText* text = mScriptDocument ? mScriptDocument->GetSPText() : nullptr;
    // Having no factory counts as a passed check.
    return !factory || factory->RunPrePrintCheck(text);
}

bool OVScriptPrintMgr::DoPrint()
{
    OVSPText* text = mScriptDocument ? mScriptDocument->GetSPText() : nullptr;
    if (!text)
        return false;
    OVPrintSpec spec = GetPrintSpec();
    OVPrintContext checked = spec.CreatePrintContext();
    // Raised margins change the script itself, so its document is marked as changed. Without a
    // context implementation the check is skipped.
    if (checked.GetImp() && CheckHeaderFooterMargins(text, checked))
        mScriptDocument->SetDirty(true);
    // Lives until the function returns, so it covers both the page count and the whole run of the
    // job.
    StHideScriptNotes hideNotes(mScriptDocument);
    OVPrintContext paper = spec.CreatePrintContext();
    if (OVPrintContextImp* imp = paper.GetImp())
        imp->SetPaperRect(OVGenericRect<int>(0, 0, InchesToWholePoints(text->GetPaperWidth()),
                                             InchesToWholePoints(text->GetPaperHeight())));
    OVPrintContext job = spec.CreatePrintContext();
    if (!job.GetImp())
        return false;
    OVPrintScript script(job, text, mScriptDocument->GetTitle(), mScriptDocument->GetTitlePage(),
                         spec.GetPageRange(), OVPrintingPrefs::Instance().GetTitlePage());
    return script.Run();
}
