#pragma once

#include "OVReportImp.h"
#include "OVReportParagraphFormat.h"

#include <memory>
#include <string>

class OVScene;
class OVScript;
class OVStatisticsGetter;

// One character through the script: a summary of the character's
// statistics, then every scene the character is in, with its heading line,
// the character's arc beat and speeches, as the preferences choose. The
// statistics walk runs first, under the same progress dialog; the report
// then writes its title, page header and footer and summary, and scans the
// script 100 paragraphs a step.
class OVCharacterReport : public OVReportImp
{
public:
    OVCharacterReport(const std::string& documentName, OVSPText* source, OVQuireText* reportText,
                      OVReportPrefs* prefs);
    ~OVCharacterReport() override;

    bool DoIncrementalAction(int& position) override;
    // The source text's length.
    int GetWorkCount() override;
    std::string GetReportName() const override;
    std::string GetProgressCaption() const override;
    std::string GetTitleSuffix() const override;
    // The walk, then the report, under one progress dialog.
    void Run() override;

private:
    enum Stage
    {
        kTitleStage = 0,
        kSummaryStage = 1,
        kScanStage = 2,
        kHeaderStage = 3
    };

    bool IncludesHeadings() const;
    bool IncludesDialogue() const;
    bool IncludesArcBeats() const;
    OVScript* GetScript() const;
    OVScene SceneAt(int headingOffset) const;
    void Write(const std::string& text);
    void WriteSummary();
    void ScanParagraphs(int& position);
    void ScanSceneHeading(int position);
    int ScanCue(int position, int end);
    void WriteSceneLine(int headingOffset);
    std::string GetArcBeatText(const std::string& name, const OVScene& scene);
    int CopySpeech(int offset);

    std::string mCharacterName;
    std::unique_ptr<OVStatisticsGetter> mStatistics;
    int mStage = kTitleStage;
    int mLastHeadingScene = -1;
    int mLastArcScene = -1;
    bool mNoLeadingReturn = false;

    OVReportParagraphFormat mSection;
    OVReportParagraphFormat mHeading;
    OVReportParagraphFormat mHeadingTail;
    OVReportParagraphFormat mSummaryName;
    OVReportParagraphFormat mSummaryText;
    OVReportParagraphFormat mSpeaker;
    OVReportParagraphFormat mBody;
};
