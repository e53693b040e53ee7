#pragma once

#include <functional>

// The application's one Find/Replace window, as the menu commands of text
// panes see it: shown on a tab or a Go To kind, or hidden. The proofing
// tools make it when it is first asked for and the application keeps it;
// the commands reach it through GetApplicationDialog.
class OVFindDialog
{
public:
    // Show requests: 0 the Find tab with its find field focused, 1 the Go To
    // tab as it was, 2 to 8 the Go To tab on a kind (Page, Scene, Paragraph,
    // Bookmark, Page, Revision, Header label). Any other request only brings
    // the window forward.
    static constexpr int kShowFind = 0;
    static constexpr int kShowGoTo = 1;
    static constexpr int kShowGoToPage = 2;
    static constexpr int kShowGoToScene = 3;

    OVFindDialog() = default;
    virtual ~OVFindDialog();

    OVFindDialog(const OVFindDialog&) = delete;
    OVFindDialog& operator=(const OVFindDialog&) = delete;

    virtual void Show(int request) = 0;
    virtual void Hide() = 0;

    // The application's window, made by the application's maker when first
    // asked for; null without a window or a maker. The application sets it;
    // not owned.
    static OVFindDialog* GetApplicationDialog();
    // The window if it is made already: for what only asks about it.
    static OVFindDialog* FindApplicationDialog();
    static void SetApplicationDialog(OVFindDialog* dialog);
    // What makes the window and sets it; null takes the maker away.
    static void SetApplicationDialogMaker(std::function<void()> maker);
};
