#pragma once

#include "OVFindDialog.h"
#include "OVGenericRect.h"

#include <memory>
#include <string>

class OMFindController;
class OMFindReplacePage;
class OMGotoPage;
class QWidget;

// The application's Find/Replace window with its Find and Go To pages, made
// once at start-up and only shown and hidden after that, so that it keeps
// its texts, options, histories, tab and kind.
class OMFindDialog : public OVFindDialog
{
public:
    // Requests outside 0 to 8 only bring the window forward.
    static constexpr int kLastShowRequest = 8;

    OMFindDialog();
    ~OMFindDialog() override;

    // Brings the window forward with an empty result label, then by request:
    // 0 the Find tab with its find field focused, 1 the Go To tab, 2 to 8 a
    // Go To kind (Page, Scene, Paragraph, Bookmark, script notes, Revision,
    // Header label; script notes are not offered and fall back to Page).
    void Show(int request) override;
    void Hide() override;

    // Find Next: the Find tab's Find with the window's text and options.
    void Find();
    void Replace();
    void ReplaceAll();
    // Use Selection for Find: reports "Find Selection"; with a front text,
    // its selection without trailing tabs, returns and blanks becomes the
    // find text and the next occurrence after the selection is selected.
    void FindSelection();
    void SetFindText(const std::string& text);
    std::string GetFindText() const;
    // Restarts the search from the current selection.
    void SetupFindReplace();

    // Whether the window is shown, and where: the script-note window asks
    // whether a point lies over it.
    bool IsVisible() const;
    OVGenericRect<int> GetFrame() const;
    QWidget* GetWindow() const;
    OMFindController* GetController() const { return mWindow.get(); }
    OMFindReplacePage* GetFindReplacePage() const { return mFindReplacePage.get(); }
    OMGotoPage* GetGotoPage() const { return mGotoPage.get(); }

private:
    std::unique_ptr<OMFindController> mWindow;
    std::unique_ptr<OMFindReplacePage> mFindReplacePage;
    std::unique_ptr<OMGotoPage> mGotoPage;
};
