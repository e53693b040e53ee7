#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRange.h"
#include "OVIncrementalActionTaker.h"

#include <functional>
#include <string>

class OVQuireText;
class OVReportPrefs;
class OVSPText;
struct OVReportParagraphFormat;

// A quarter inch: the reports indent nested lines by multiples of it.
inline constexpr int kReportIndentStep = 18;

// One run of a report: it walks the source script step by step and writes
// formatted paragraphs at the end of the report text. While it lives both
// texts are locked; when it goes the source gets its selection and scroll
// position back.
class OVReportImp : public OVIncrementalActionTaker
{
public:
    // The texts and the preferences are not owned and must outlive the
    // report; documentName is the source window's title.
    OVReportImp(OVSPText* source, OVQuireText* reportText, OVReportPrefs* prefs,
                const std::string& documentName);
    ~OVReportImp() override;

    OVReportImp(const OVReportImp&) = delete;
    OVReportImp& operator=(const OVReportImp&) = delete;

    // One step; position starts at 0 and counts the report's own units.
    // Answers true while work remains.
    virtual bool DoIncrementalAction(int& position);
    int GetWorkCount() override;
    virtual std::string GetReportName() const;
    virtual std::string GetProgressCaption() const;
    virtual std::string GetTitleSuffix() const;
    // Steps to the end under a progress dialog.
    virtual void Run();

    // The document name up to its last "." (whole without one), then the
    // title suffix.
    std::string GetTitle() const;

    // Formats the selection of the text (the report text, or a header or
    // footer text of the report document).
    static void ApplyFormat(OVQuireText& text, const OVReportParagraphFormat& format);
    // Inserts at the text's selection, which then follows the inserted text.
    static void InsertAtSelection(OVQuireText& text, const std::string& characters);
    // Tab stops of the paragraph at the selection; type 1 left, 3 right.
    static void SetTab(OVQuireText& text, int position, int type);
    static void RemoveTabs(OVQuireText& text);

protected:
    bool DoStep(int* done) override;
    void OnStopped(bool stopped) override;

    // The title line in element 1, then an empty line.
    void WriteTitle();
    // At the end of the report text, without a font of its own.
    void AppendText(const std::string& characters);
    // The standard page header (title, the page number at the right, not on
    // page 1) in element 8 and footer (the date on every page) in element 9.
    void SetUpPageHeaderAndFooter();
    // The steps of SetUpPageHeaderAndFooter, for reports that add to them:
    // fills the two texts, then afterHeader adds to the header before both
    // replace the report document's.
    void SetUpPageHeaderAndFooter(const OVReportParagraphFormat& headerFormat,
                                  const OVReportParagraphFormat& footerFormat,
                                  const std::function<void(OVQuireText& header)>& afterHeader);

    // The reports that walk the paragraphs of dual-dialogue blocks expand
    // them for their run.
    void ExpandDualDialogues();
    void CollapseDualDialogues();

    OVReportPrefs* mPrefs;
    OVQuireText* mReportText;
    OVSPText* mSourceText;

private:
    OVGenericRange<int> mSavedSelection;
    OVGenericPoint<int> mSavedScroll;
    std::string mDocumentName;
};
