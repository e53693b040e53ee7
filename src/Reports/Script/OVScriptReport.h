#pragma once

#include "OVReportImp.h"

class OVElement;
class OVScriptReportPrefs;

// The paragraphs of the chosen elements copied out of the script: into a
// new script keeping their elements and scene numbers, or into a text
// document as plain text in the report's body format. 101 paragraphs a
// step; the position is an offset in the source.
class OVScriptReport : public OVReportImp
{
public:
    static constexpr int kParagraphsPerStep = 101;

    // Expands the source's dual-dialogue blocks for the run; the
    // destructor collapses them again.
    OVScriptReport(const std::string& documentName, OVSPText* source, OVQuireText* reportText,
                   OVReportPrefs* prefs);
    ~OVScriptReport() override;

    bool DoIncrementalAction(int& position) override;
    // The source's length.
    int GetWorkCount() override;
    std::string GetReportName() const override;
    std::string GetProgressCaption() const override;
    std::string GetTitleSuffix() const override;

    OVScriptReportPrefs* GetScriptReportPrefs() const;
    // No excluded element has its name.
    bool IsElementIncluded(const OVElement& element) const;

private:
    bool DoScriptFormatStep(int& position);
    bool DoTextFormatStep(int& position);
    // The end of the paragraph at the offset, always past it.
    int ParagraphEnd(int offset) const;
};
