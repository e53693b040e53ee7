#pragma once

#include "OVReportImp.h"
#include "OVReportParagraphFormat.h"

#include <memory>
#include <string>

class OVStatisticsGetter;
class OVStatisticsReportPrefs;
struct OVScriptStatistics;

// The script's statistics as a text: the totals, a table of paragraphs and
// word shares per element and, as chosen, a section per character, per
// scene and on profanity. The statistics walk runs first, under the same
// progress dialog; then the report writes its title, its body, and its
// page header and footer in three steps.
class OVStatisticsReport : public OVReportImp
{
public:
    OVStatisticsReport(const std::string& documentName, OVSPText* source, OVQuireText* reportText,
                       OVReportPrefs* prefs);
    ~OVStatisticsReport() override;

    bool DoIncrementalAction(int& position) override;
    // Title, body, header and footer.
    int GetWorkCount() override;
    std::string GetReportName() const override;
    std::string GetProgressCaption() const override;
    std::string GetTitleSuffix() const override;
    // The walk, then the report, under one progress dialog.
    void Run() override;

    OVStatisticsGetter& GetStatisticsGetter() { return *mStatistics; }

private:
    const OVStatisticsReportPrefs* GetStatisticsPrefs() const;
    // Applies the format unless it was the last one applied, then writes.
    void Write(const OVReportParagraphFormat* format, const std::string& piece);
    std::string PageLabel(int pageIndex) const;
    void WriteBody();
    void WriteTotalsAndElements(const OVScriptStatistics& statistics);
    void WriteCharacters(const OVScriptStatistics& statistics);
    void WriteScenes(const OVScriptStatistics& statistics);
    void WriteProfanity(const OVScriptStatistics& statistics);

    std::unique_ptr<OVStatisticsGetter> mStatistics;
    OVReportParagraphFormat mHeading;
    OVReportParagraphFormat mSubHeading;
    OVReportParagraphFormat mLine;
    OVReportParagraphFormat mDetail;
    OVReportParagraphFormat mName;
    OVReportParagraphFormat mNote;
    OVReportParagraphFormat mList;
    OVReportParagraphFormat mNameList;
    const OVReportParagraphFormat* mLastFormat = nullptr;
};
