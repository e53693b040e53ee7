#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class OMDocumentWindow;
class OVPrintMgr;
class OVScript;

// What the scene panes print through. Printing sits above the scene views,
// so it installs its print-cards sheet and outline printer here at
// start-up; until then a scene pane cannot print.
class OMScenePrintMakers
{
public:
    // What the outline printer is made for.
    struct OutlineOrder
    {
        std::string mDocumentName;
        OVScript* mScript = nullptr;
        std::vector<int> mScenes;
        bool mTitleVisible = true;
        bool mActionVisible = true;
        bool mSummaryVisible = true;
        int mRowHeight = 0;
    };

    // Opens the print-cards sheet on the window for the scenes; the flag
    // says that the cards show script text rather than summaries.
    using CardsDialogMaker = std::function<void(OMDocumentWindow& window,
                                                const std::vector<int>& scenes, bool scriptText)>;
    using OutlinePrinterMaker = std::function<std::unique_ptr<OVPrintMgr>(const OutlineOrder&)>;

    // The printing flag is the one printing code sets while a print runs.
    static void Install(CardsDialogMaker cards, OutlinePrinterMaker outline, bool* printingFlag);
    static void Remove();

    static bool CanPrintCards();
    static bool CanPrintOutline();
    // False without a maker.
    static bool OpenPrintCards(OMDocumentWindow& window, const std::vector<int>& scenes,
                               bool scriptText);
    // The printer's print dialog and then its print, with the printing flag
    // set for the whole run and given its value back after, also when the
    // print throws; the print's answer.
    static bool PrintOutline(const OutlineOrder& order);
};
