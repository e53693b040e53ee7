/*
 * Keeps two installed callables and a pointer to a printing flag in one static record that the
 * printing calls read. Install replaces all three together and Remove puts back the empty record,
 * after which both CanPrint tests answer false. Opening the cards sheet just calls through, while
 * an outline print first makes a printer, then raises the flag and runs it.
 */
#include "OMScenePrintMakers.h"

#include "OVPrintMgr.h"

namespace {

struct Makers
{
    OMScenePrintMakers::CardsDialogMaker mCards;
    OMScenePrintMakers::OutlinePrinterMaker mOutline;
    bool* mPrintingFlag = nullptr;
};

Makers& InstalledMakers()
{
    static Makers makers;
    return makers;
}

// Gives the flag its earlier value back however the print ends.
class StPrintingFlag
{
public:
    // Reads the flag before raising it, so a print begun inside another one saves true and leaves
    // the flag raised for the outer print.
    explicit StPrintingFlag(bool* flag) : mFlag(flag), mSaved(flag != nullptr && *flag)
    {
        if (mFlag != nullptr)
            *mFlag = true;
    }
    ~StPrintingFlag()
    {
        if (mFlag != nullptr)
            *mFlag = mSaved;
    }
    StPrintingFlag(const StPrintingFlag&) = delete;
    StPrintingFlag& operator=(const StPrintingFlag&) = delete;

private:
    bool* mFlag;
    bool mSaved;
};

} // namespace

void OMScenePrintMakers::Install(CardsDialogMaker cards, OutlinePrinterMaker outline,
                                 bool* printingFlag)
{
    Makers& makers = InstalledMakers();
    makers.mCards = std::move(cards);
    makers.mOutline = std::move(outline);
    makers.mPrintingFlag = printingFlag;
}

void OMScenePrintMakers::Remove()
{
    InstalledMakers() = Makers();
}

bool OMScenePrintMakers::CanPrintCards()
{
    return static_cast<bool>(InstalledMakers().mCards);
}

bool OMScenePrintMakers::CanPrintOutline()
{
    return static_cast<bool>(InstalledMakers().mOutline);
}

bool OMScenePrintMakers::OpenPrintCards(OMDocumentWindow& window, const std::vector<int>& scenes,
                                        bool scriptText)
{
    const Makers& makers = InstalledMakers();
    if (!makers.mCards)
        return false;
    makers.mCards(window, scenes, scriptText);
    return true;
}

bool OMScenePrintMakers::PrintOutline(const OutlineOrder& order)
{
    const Makers& makers = InstalledMakers();
    if (!makers.mOutline)
        return false;
    const std::unique_ptr<OVPrintMgr> printer = makers.mOutline(order);
    if (!printer)
        return false;
    // Raised only once a printer exists, so a refused order never touches the flag.
    StPrintingFlag printing(makers.mPrintingFlag);
    return printer->Print();
}
