#pragma once

#include "OVReportDialog.h"

#include <memory>

class OVStatisticsReportPrefs;

// The statistics report's choices: the font and whether the characters,
// scenes and profanity sections are included. The platform half supplies
// the three check boxes.
class OVStatReportSheet : public OVReportDialog
{
public:
    OVStatReportSheet(int commandID, OVSPDocument* document);
    ~OVStatReportSheet() override;

    void SetUp() override;
    void ApplyToPrefs() override;
    std::shared_ptr<OVReportPrefs> GetPrefs() override;

    virtual void SetIncludeCharacters(bool on) = 0;
    virtual void SetIncludeScenes(bool on) = 0;
    virtual void SetIncludeProfanity(bool on) = 0;
    virtual bool GetIncludeCharacters() = 0;
    virtual bool GetIncludeScenes() = 0;
    virtual bool GetIncludeProfanity() = 0;

private:
    std::shared_ptr<OVStatisticsReportPrefs> mPrefs;
};
