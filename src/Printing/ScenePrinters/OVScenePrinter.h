#pragma once

#include "OVGenericRect.h"
#include "OVPrintMgr.h"
#include "OVPrintObject.h"

#include <set>
#include <string>
#include <vector>

class OVFontSpec;
class OVGraphics;
class OVScript;

// Prints scenes of a script: runs the plain print dialog, then draws every
// page as a header line (job name left, page label right) over a run of
// scene items that the subclass lays out. Geometry is in points on a page
// whose y axis grows downward.
class OVScenePrinter : public OVPrintMgr, public OVPrintObject
{
public:
    // The scenes may come in any order and more than once.
    OVScenePrinter(const OVPrintSpec& spec, const std::string& jobName, OVScript* script,
                   const std::vector<int>& scenes);
    ~OVScenePrinter() override;

    // The print dialog, then the print.
    using OVPrintMgr::Print;

    bool DoPrintDialog() override;
    // Nothing without a page; else the pages into a new job of the print record.
    bool DoPrint() override;

    bool PrintPage(std::int32_t pageIndex) override;
    // The scenes to print (the selected ones with the selection-only flag)
    // divided into pages, a part page counting as one.
    std::int32_t GetPageCount() override;

    bool IsSelectionOnly() const { return mSelectionOnly; }
    void SetSelectionOnly(bool selectionOnly) { mSelectionOnly = selectionOnly; }
    const std::set<int>& GetSelectedScenes() const { return mSelectedScenes; }
    OVScript* GetScript() const { return mScript; }

    // The scene indexes of the page, ascending.
    std::vector<int> GetPageScenes(int pageIndex);

    // The printable rect clipped to the page rect of the job.
    OVGenericRect<int> GetPrintableRect();
    // The printable rect, as high as one line of the header font.
    OVGenericRect<int> GetHeaderRect(OVGraphics& graphics);
    void DrawHeader(OVGraphics& graphics, int pageIndex);

    // "Courier Orvane" 10, black on white.
    static OVFontSpec GetHeaderFont();

protected:
    virtual void BeginPrinting() {}
    virtual void EndPrinting() {}
    virtual bool ShouldShadeBackground() { return false; }
    // At least one, so that an item taller than the page still prints.
    virtual int GetItemsPerPage() = 0;
    virtual void PrepareLayout(OVGraphics& graphics);
    virtual void DrawItem(OVGraphics& graphics, int sceneIndex, int position) = 0;
    // Under the header, to the bottom of the printable rect.
    virtual OVGenericRect<int> GetBodyRect(OVGraphics& graphics);

    void WillPrint() override { BeginPrinting(); }
    void DidPrint() override { EndPrinting(); }

private:
    std::set<int> mSelectedScenes;
    OVScript* mScript;
    bool mSelectionOnly = false;
};
