#pragma once

// Shared by the print panel and PDF tests: script documents of the document
// controller with their windows, the platform's printing on a machine
// without printers, printing and Save as PDF installed as the program
// installs them, and preferences in a temporary home. No panel may open on its own: each test
// answers the print panel and the save panel itself.

#include "OMCommandRouting.h"
#include "OMPDFFactory.h"
#include "OMPrintFactory.h"
#include "OMPrintSession.h"
#include "OMPrinterSession.h"
#include "OMPrintingSetup.h"
#include "OMSPPrintDialog.h"
#include "OMSavePanel.h"
#include "OMScreenplayPrintAccessory.h"
#include "OVElement.h"
#include "OVPDFFactory.h"
#include "OVPrintAreaImp.h"
#include "OVPrintFactory.h"
#include "OVPrintingPrefs.h"
#include "OVSPDocument.h"
#include "PlatformDocumentTestSupport.h"
#include "PrintingTestSupport.h"
#include "SaveAsPDFParts.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class PrintDocumentTest : public DocumentWindowTest
{
protected:
    PrintDocumentTest()
    {
        OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
        OMPrintSession::SetDialogRunner([](QPrintDialog&) {
            ADD_FAILURE() << "a print dialog was about to open";
            return false;
        });
        OMSavePanel::SetRunnerForTests([](QFileDialog&) {
            ADD_FAILURE() << "a save panel was about to open";
            return false;
        });
        OVPrintFactory::SetInstance(new OMPrintFactory);
        OVPDFFactory::SetInstance(new OMPDFFactory);
        OVPrintAreaImp::InvalidateDefaults();
        OMPrintingSetup::Install();
        InstallSaveAsPDFParts();
        OVPrintingPrefs::Instance().Clear();
        OVPrintingPrefs::Instance().Save();
    }
    ~PrintDocumentTest() override
    {
        OVPrintingPrefs::Instance().Clear();
        OMSPPrintDialog::SetAccessoryWatcherForTests({});
        RemoveSaveAsPDFParts();
        OMPrintingSetup::Remove();
        OVPDFFactory::DeleteInstance();
        OVPrintAreaImp::InvalidateDefaults();
        OMSavePanel::SetRunnerForTests({});
        OMPrintSession::SetDialogRunner({});
        OMPrinterSession::SetPrinterSource({});
    }

    // Sends the action of a File menu item along the window's chain, as
    // choosing the item does.
    static bool ChooseFileMenuItem(QWidget* window, int tag, const std::string& action)
    {
        QAction item;
        item.setData(tag);
        SetMenuItemAction(item, action);
        return PerformMenuItem(item, window);
    }

    // Answers the print panel: the tab is handed to the test first; then the
    // pages go to the file (when a path is given) and the panel is
    // confirmed, or it is cancelled.
    void AnswerPrintPanel(bool confirm, const std::string& toFile = std::string(),
                          std::function<void(OMScreenplayPrintAccessory&)> onTab = {})
    {
        OMSPPrintDialog::SetAccessoryWatcherForTests(std::move(onTab));
        OMPrintSession::SetDialogRunner([this, confirm, toFile](QPrintDialog& dialog) {
            ++mPrintPanels;
            if (!toFile.empty()) {
                dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog.printer()->setOutputFileName(QString::fromStdString(toFile));
            }
            return confirm;
        });
    }

    // Answers the save panel with the path; keeps what it proposed.
    void AnswerSavePanel(const std::string& path)
    {
        OMSavePanel::SetRunnerForTests([this, path](QFileDialog& panel) {
            mSavePanelFilters = panel.nameFilters();
            mProposedName = panel.selectedFiles().value(0).toStdString();
            panel.selectFile(QString::fromStdString(path));
            static_cast<QDialog&>(panel).accept();
            return panel.result() == QDialog::Accepted;
        });
    }

    // A new script of scenes, each a heading, lines of action and a speech
    // long enough that pages break inside it.
    OVSPDocument& ScriptOfScenes(int scenes, int actionLines)
    {
        OVSPDocument& document = *Script(NewScript()).GetQuireDocument();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 1; scene <= scenes; ++scene) {
            const std::string n = std::to_string(scene);
            paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. HALL " + n + " - NIGHT");
            for (int line = 0; line < actionLines; ++line)
                paragraphs.emplace_back(OVElement::kActionType,
                                        "In scene " + n + " the action runs on, line " +
                                            std::to_string(line) + " of it.");
            paragraphs.emplace_back(OVElement::kCharacterType, "MARA");
            paragraphs.emplace_back(OVElement::kDialogueType,
                                    "Scene " + n +
                                        " has words long enough to take a few "
                                        "lines of the speech, so pages break in them.");
        }
        SetParagraphs(*document.GetScript(), paragraphs);
        return document;
    }

    int mPrintPanels = 0;
    QStringList mSavePanelFilters;
    std::string mProposedName;
};
