#pragma once

#include "OVScenePrinter.h"

// Prints one outline row per scene, stacked down the page, with the fields
// the outline showed.
class OVOutlinePrinter : public OVScenePrinter
{
public:
    OVOutlinePrinter(const OVPrintSpec& spec, const std::string& jobName, OVScript* script,
                     const std::vector<int>& scenes, bool titleVisible, bool actionVisible,
                     bool summaryVisible, int rowHeight);
    ~OVOutlinePrinter() override;

    int GetRowHeight() const { return mRowHeight; }
    bool IsTitleVisible() const { return mTitleVisible; }
    bool IsActionVisible() const { return mActionVisible; }
    bool IsSummaryVisible() const { return mSummaryVisible; }

    int GetItemsPerPage() override;
    // The row height measured again for the page.
    void PrepareLayout(OVGraphics& graphics) override;
    void DrawItem(OVGraphics& graphics, int sceneIndex, int position) override;

protected:
    std::string GetDocumentName() override;

private:
    int mRowHeight;
    bool mTitleVisible;
    bool mActionVisible;
    bool mSummaryVisible;
};
