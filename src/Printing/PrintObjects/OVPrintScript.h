#pragma once

#include "OVPageNavigator.h"
#include "OVPrintObject.h"

#include <cstdint>
#include <string>

class OVQuireText;
class OVSPText;

// One print job of a script, on paper or into a PDF file: the pages the
// range text and the printing preferences select (revision set, odd or even,
// a character's sides), optionally the title page, each page drawn as page
// view shows it, with script-note and omitted-scene markers hidden.
class OVPrintScript : public OVPrintObject
{
public:
    // The navigator is built over the script's pages laid out to the end,
    // walking backwards when "Print Backwards" is on.
    OVPrintScript(const OVPrintContext& context, OVSPText* text, const std::string& jobName,
                  OVQuireText* titlePage, const std::string& range, bool includeTitlePage);
    ~OVPrintScript() override;

    // Selects the pages and prints them when there is one. True only when
    // pages went out and the document ended: nothing selected, a job that
    // could not begin, a failed page or a failed end answer false.
    bool Run();
    // Whether the page loop stopped on an error, after telling the user.
    bool GetPageFailed() const { return mPageFailed; }
    const OVPageNavigator& GetNavigator() const { return mNavigator; }

protected:
    bool PrintPages() override;
    void WillPrint() override;
    void DidPrint() override;
    bool PrintPage(std::int32_t pageIndex) override;
    std::string GetDocumentName() override;
    // The selected pages, and the title page as one more.
    std::int32_t GetPageCount() override;

private:
    void SelectPages();
    bool KeepsRevisionSet(std::int32_t page);
    bool HasCharacterSides(std::int32_t page, const std::string& name);
    void PrintTitlePage();
    void DrawCharacterName(const std::string& name);
    bool IncludesTitlePage() const { return mIncludeTitlePage && mTitlePage; }

    OVSPText* mText;
    OVQuireText* mTitlePage;
    OVPageNavigator mNavigator;
    bool mIncludeTitlePage;
    bool mSavedNotesHidden = false;
    bool mSavedOmittedHidden = false;
    bool mPageFailed = false;
};
