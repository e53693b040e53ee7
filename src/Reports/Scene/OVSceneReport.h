#pragma once

#include "OVReportImp.h"
#include "OVReportParagraphFormat.h"
#include "OVSceneReportEntry.h"

#include <string>
#include <vector>

class OVSPParagraph;
class OVScene;
class OVScript;

// The scenes of the script, one row each (number, heading, page, length),
// each followed by the characters of the scene with their speeches; then
// the longest and the shortest scene and the page the last scene starts
// on. The rows are gathered ten scenes a step and written in the last.
class OVSceneReport : public OVReportImp
{
public:
    OVSceneReport(const std::string& documentName, OVSPText* source, OVQuireText* reportText,
                  OVReportPrefs* prefs);
    ~OVSceneReport() override;

    bool DoIncrementalAction(int& position) override;
    // The scenes of the script.
    int GetWorkCount() override;
    std::string GetReportName() const override;
    std::string GetProgressCaption() const override;
    std::string GetTitleSuffix() const override;

private:
    OVScript* GetScript() const;
    bool HasSceneNumbers() const;
    void CollectScenes(int& position);
    void AddPrologueEntry();
    void AddSceneCast(const OVScene& scene, OVSceneReportEntry& entry);
    void CountSpeech(const OVSPParagraph& paragraph);
    void FindExtremes();
    void ComputeLayout();
    void AdjustFormats();
    void WriteReport();
    void WriteColumnHeadings();
    void WriteBody();
    void SortEntries();
    void WriteEntry(const OVSceneReportEntry& entry);
    void SetColumnTabs(OVQuireText& text, const OVReportParagraphFormat& format);
    void WriteColumnHeadingLine(OVQuireText& text);
    void SetUpSceneHeaderAndFooter();
    int MeasureWidth(const std::string& text);

    OVSceneReportEntry mLongest;
    OVSceneReportEntry mShortest;
    int mLengthWidth = 0;
    int mHeadingWidth = 0;
    int mNumberWidth = 0;
    int mPageWidth = 0;
    OVReportParagraphFormat mSummaryFormat;
    OVReportParagraphFormat mRowFormat;
    OVReportParagraphFormat mEmphasisedCastFormat;
    OVReportParagraphFormat mCastFormat;
    OVReportParagraphFormat mColumnHeadFormat;
    OVReportParagraphFormat mFooterFormat;
    std::vector<OVSceneReportEntry> mEntries;
};
