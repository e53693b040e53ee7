/*
 * Turns a report command and its preferences into a new, filled document. RunReport leads: it
 * checks the request, obtains a blank document from the derived factory, makes the report from a
 * table keyed by command, and runs it between two opening notifications. It then titles the
 * document and moves the selection to the start. The source text stays under a locker while the
 * report is made, run and named.
 */
#include "OVReportFactory.h"

#include "OVCastReport.h"
#include "OVCharacterReport.h"
#include "OVLocationCountReport.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVRangeSpec.h"
#include "OVReportImp.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneReport.h"
#include "OVScriptNoteReport.h"
#include "OVScriptReport.h"
#include "OVScriptReportPrefs.h"
#include "OVStatisticsReport.h"
#include "OVTextDisplay.h"
#include "OVTextLocker.h"
#include "OVWindow.h"
#include "QuireDocumentNotifications.h"

#include <map>

namespace {

using ReportMaker = std::shared_ptr<OVReportImp> (*)(const std::string& documentName,
                                                     OVSPText* source, OVQuireText* reportText,
                                                     OVReportPrefs* prefs);

// Gives every report class one plain function signature, so that its address fits in the table. A
// Report must derive from OVReportImp and take these four arguments in this order.
template <class Report>
std::shared_ptr<OVReportImp> MakeReport(const std::string& documentName, OVSPText* source,
                                        OVQuireText* reportText, OVReportPrefs* prefs)
{
    return std::make_shared<Report>(documentName, source, reportText, prefs);
}

// The reports by their menu command; a report joins with its row.
const std::map<int, ReportMaker>& ReportMakers()
{
    // Built on the first call, so the table does not depend on the order in which static objects
    // are initialised.
    static const std::map<int, ReportMaker> kMakers{
        {OVReportFactory::kSceneReport, &MakeReport<OVSceneReport>},
        {OVReportFactory::kScriptReport, &MakeReport<OVScriptReport>},
        {OVReportFactory::kCastReport, &MakeReport<OVCastReport>},
        {OVReportFactory::kStatisticsReport, &MakeReport<OVStatisticsReport>},
        {OVReportFactory::kCharacterReport, &MakeReport<OVCharacterReport>},
        {OVReportFactory::kLocationReport, &MakeReport<OVLocationCountReport>},
        {OVReportFactory::kScriptNoteReport, &MakeReport<OVScriptNoteReport>},
    };
    return kMakers;
}

void PostOpening(const std::string& name)
{
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(name);
}

} // namespace

OVReportFactory::~OVReportFactory() = default;

void OVReportFactory::SetDocumentTitle(OVQuireDocument& document, const std::string& title)
{
    document.SetTitle(title);
}

bool OVReportFactory::IsReportBuilt(int commandID)
{
    // Reads the same table as CreateReport, so a command accepted here also finds its maker there.
    // RunReport relies on this when it uses the report without testing it for null.
    return ReportMakers().count(commandID) != 0;
}

OVReportFactory::DocumentAndDisplay OVReportFactory::CreateReportDocument(int commandID,
                                                                          OVReportPrefs* prefs)
{
    // Null preferences and those of another report both cast to null and lead to a text document.
    // A script document needs all three: the script report's command, its own preferences and the
    // script format.
    const auto* script = dynamic_cast<OVScriptReportPrefs*>(prefs);
    if (commandID == kScriptReport && script &&
        script->GetFormat() == OVScriptReportPrefs::kScriptFormat)
        return CreateBlankScriptDocument();
    return CreateBlankTextDocument();
}

std::shared_ptr<OVReportImp> OVReportFactory::CreateReport(int commandID, OVSPText* source,
                                                           OVQuireText* reportText,
                                                           OVReportPrefs* prefs,
                                                           const std::string& documentName)
{
    const auto found = ReportMakers().find(commandID);
    if (found == ReportMakers().end())
        return nullptr;
    return found->second(documentName, source, reportText, prefs);
}

void OVReportFactory::ExecuteReport(const std::shared_ptr<OVReportImp>& report)
{
    // The opening post is matched by one finishing post on either path: after a normal return, or
    // in the handler before the exception goes on to the caller.
    PostOpening(kDocumentIsBeingOpenedNotification);
    try {
        report->Run();
    } catch (...) {
        // Whoever paused for the opening must hear that it ended.
        PostOpening(kDocumentHasFinishedOpeningNotification);
        throw;
    }
    PostOpening(kDocumentHasFinishedOpeningNotification);
}

OVQuireDocument* OVReportFactory::RunReport(OVSPDocument* source, int commandID,
                                            OVReportPrefs* prefs)
{
    // Checked before a document is made, so a refused request leaves no blank document behind.
    if (!source || !source->GetSPText() || !IsReportBuilt(commandID))
        return nullptr;
    const DocumentAndDisplay made = CreateReportDocument(commandID, prefs);
    OVQuireDocument* document = made.first;
    OVMultiPageText* reportText = document ? document->GetMultiPageText() : nullptr;
    if (!reportText)
        return nullptr;
    // The report's window takes the source window's frame; if either is absent, the new one keeps
    // its own.
    if (OVWindow* window = document->GetWindow())
        if (OVWindow* sourceWindow = source->GetWindow())
            window->SetFrame(sourceWindow->GetFrame());
    {
        // The inner block sets the locker's lifetime: it covers making, running and naming the
        // report, and ends before the selection moves. The report is declared later and so
        // releases its reference first. If Run throws, unwinding ends the locker too.
        OVTextLocker locker(source->GetSPText(), false);
        std::shared_ptr<OVReportImp> report =
            CreateReport(commandID, source->GetSPText(), reportText, prefs, source->GetTitle());
        ExecuteReport(report);
        // A source name "Harbour" and a report name "Cast" give "Harbour - Cast". The call is
        // virtual, so a derived factory can title the document's host instead.
        SetDocumentTitle(*document, source->GetName(1) + " - " + report->GetReportName());
    }
    // An empty range at 0 puts the caret before the first character. The display, when there is
    // one, gets the same range and then scrolls to it, so the report opens at its top.
    reportText->SetSelectionRange(OVRangeSpec(0, 0), false);
    if (OVTextDisplay* display = made.second) {
        display->SetSelection(OVRangeSpec(0, 0), false);
        display->ScrollToSelection();
    }
    return document;
}
