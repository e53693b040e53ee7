#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>
#include <utility>

class OVQuireDocument;
class OVQuireText;
class OVReportImp;
class OVReportPrefs;
class OVSPDocument;
class OVSPText;
class OVTextDisplay;
class OVWindow;

// Runs a report from its menu command: the platform half shows the
// report's dialog and makes the blank documents that receive reports; the
// run itself (a new document, the report stepped into it, the title) is
// the same everywhere.
class OVReportFactory : public OVAbstractSingleton<OVReportFactory>
{
public:
    static constexpr int kSceneReport = 2600;
    static constexpr int kScriptNoteReport = 2601;
    static constexpr int kScriptReport = 2602;
    static constexpr int kCharacterReport = 2603;
    static constexpr int kLocationReport = 2604;
    static constexpr int kCastReport = 2605;
    static constexpr int kStatisticsReport = 2607;

    // A new untitled document with its window shown, and the display of
    // its text; nulls when none could be made.
    using DocumentAndDisplay = std::pair<OVQuireDocument*, OVTextDisplay*>;

    ~OVReportFactory() override;

    // Shows the report's dialog on the window; nothing for a report that
    // is not built.
    virtual void ShowReportDialog(int commandID, OVWindow* window, OVSPDocument* document) = 0;
    virtual DocumentAndDisplay CreateBlankTextDocument() = 0;
    virtual DocumentAndDisplay CreateBlankScriptDocument() = 0;
    // Names a document made by one of the two above; the document's window
    // title here.
    virtual void SetDocumentTitle(OVQuireDocument& document, const std::string& title);

    // Whether CreateReport makes a report for the command.
    static bool IsReportBuilt(int commandID);
    // The script report in script format goes into a script document,
    // everything else into a text document.
    DocumentAndDisplay CreateReportDocument(int commandID, OVReportPrefs* prefs);
    // The report of the command; null for one not built.
    static std::shared_ptr<OVReportImp> CreateReport(int commandID, OVSPText* source,
                                                     OVQuireText* reportText, OVReportPrefs* prefs,
                                                     const std::string& documentName);
    // Runs the report between "document is being opened" and "document has
    // finished opening".
    static void ExecuteReport(const std::shared_ptr<OVReportImp>& report);
    // The whole run into a new document, which it answers (null when the
    // report is not built or no document could be made). The source keeps
    // its selection, scroll position and dual-dialogue blocks.
    OVQuireDocument* RunReport(OVSPDocument* source, int commandID, OVReportPrefs* prefs);
};
