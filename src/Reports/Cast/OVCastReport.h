#pragma once

#include "OVCastReportEntry.h"
#include "OVReportImp.h"
#include "OVReportParagraphFormat.h"

#include <string>
#include <vector>

class OVCastReportPrefs;

// Every character of the script in a table: speeches, speaking scenes,
// non-speaking scenes and all scenes, as the preferences choose, sorted as
// they ask. The script is walked 100 paragraphs a step; the table is
// written in the step that reaches its end.
class OVCastReport : public OVReportImp
{
public:
    OVCastReport(const std::string& documentName, OVSPText* source, OVQuireText* reportText,
                 OVReportPrefs* prefs);
    ~OVCastReport() override;

    bool DoIncrementalAction(int& position) override;
    // The source text's length.
    int GetWorkCount() override;
    std::string GetReportName() const override;
    std::string GetProgressCaption() const override;
    std::string GetTitleSuffix() const override;

    const std::vector<OVCastReportEntry>& GetEntries() const { return mEntries; }

private:
    enum Column
    {
        kSpeeches,
        kSpeakingScenes,
        kNonSpeakingScenes,
        kAllScenes,
        kColumnCount
    };

    const OVCastReportPrefs* GetCastPrefs() const;
    bool IsShown(int column) const;
    static int ValueOf(const OVCastReportEntry& entry, int column);
    void GatherParagraphs(int& position);
    OVCastReportEntry* FindOrAddEntry(const std::string& name);
    void AddAppearance(const std::string& name, bool speaking);
    void MeasureColumns();
    void WriteColumnHeadings(OVQuireText& text);
    void SetUpCastHeaderAndFooter();
    void SortEntries();
    void WriteReport();

    int mCurrentScene = 0;
    std::vector<OVCastReportEntry> mEntries;
    OVReportParagraphFormat mHeadingRow1Format;
    OVReportParagraphFormat mHeadingRow2Format;
    OVReportParagraphFormat mRowFormat;
    OVReportParagraphFormat mHeaderFormat;
    OVReportParagraphFormat mFooterFormat;
    std::string mNameHeadings[2];
    std::string mHeadings[kColumnCount][2];
    int mNameWidth = 0;
    int mWidths[kColumnCount] = {};
};
