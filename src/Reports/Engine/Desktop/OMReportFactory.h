#pragma once

#include "OVReportFactory.h"

class OMReportDialogController;
class QWidget;

// The report factory on the desktop: the report sheets, window-modal on the
// script's window, and the new documents with their windows.
class OMReportFactory : public OVReportFactory
{
public:
    OMReportFactory();
    ~OMReportFactory() override;

    // Installs a new factory and the script document's report hand-off;
    // Remove takes both away.
    static void Install();
    static void Remove();

    void ShowReportDialog(int commandID, OVWindow* window, OVSPDocument* document) override;
    DocumentAndDisplay CreateBlankTextDocument() override;
    DocumentAndDisplay CreateBlankScriptDocument() override;
    // The title of the document's host, which its window and a save follow.
    void SetDocumentTitle(OVQuireDocument& document, const std::string& title) override;

    // The sheet of the command, not shown yet; null for a report without
    // one.
    static OMReportDialogController* CreateSheet(int commandID, OVSPDocument* document,
                                                 QWidget* parent);
};
