#pragma once

#include "OVLocationEntry.h"
#include "OVReportImp.h"

#include <string>
#include <vector>

struct OVReportParagraphFormat;

// The places of the script from its scene headings: every heading with its
// page in script order, or the headings grouped in three levels (by
// location, intro or time) with the number of scenes of each group. The
// headings are gathered at most 100 a step; the body is written in the
// step that reaches the end of the script.
class OVLocationCountReport : public OVReportImp
{
public:
    // Gathered per step at most.
    static constexpr int kHeadingsPerStep = 100;

    OVLocationCountReport(const std::string& documentName, OVSPText* source,
                          OVQuireText* reportText, OVReportPrefs* prefs);
    ~OVLocationCountReport() override;

    // The position is an offset in the source text.
    bool DoIncrementalAction(int& position) override;
    // The source text's length.
    int GetWorkCount() override;
    std::string GetReportName() const override;
    std::string GetProgressCaption() const override;
    std::string GetTitleSuffix() const override;

    const std::vector<OVLocationEntry>& GetEntries() const { return mEntries; }

private:
    std::string GetSort() const;
    int GetSourceLength() const;
    void GatherHeadings(int& position);
    void WriteReport();
    void WriteHeadingList();
    void WriteGroupedReport();
    void SortEntries();
    int MeasureWidth(const std::string& text, const OVReportParagraphFormat& format) const;
    std::string PageText(const OVLocationEntry& entry) const;

    std::vector<OVLocationEntry> mEntries;
};
