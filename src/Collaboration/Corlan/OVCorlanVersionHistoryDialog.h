#pragma once

#include "OVCorlanVersionList.h"
#include "OVObserver.h"

#include <string>

// The version history window's logic: one window for every project,
// showing the one it was last shown for. It follows the client through
// "Corlan Command Sent", "Corlan Command Complete" (refilling the table on
// "Version list updated") and the sign-out, and enables its controls only
// while no request is under way. The platform half draws the table and the
// buttons and calls the actions with the selected rows.
class OVCorlanVersionHistoryDialog : public OVObserver
{
public:
    // Observes the three notifications from now on.
    OVCorlanVersionHistoryDialog();
    ~OVCorlanVersionHistoryDialog() override;

    OVCorlanVersionHistoryDialog(const OVCorlanVersionHistoryDialog&) = delete;
    OVCorlanVersionHistoryDialog& operator=(const OVCorlanVersionHistoryDialog&) = delete;

    void Notify(const OVNotification& notification) override;
    // Titles the window for the project, empties the table and asks for
    // the project's versions; the platform then brings the window forward.
    virtual void Show(const std::string& fileName);
    virtual void SetTitle(const std::string& title) = 0;
    // Compares the version of the first row (the one further down the
    // table) with that of the second.
    virtual void CompareVersions(int firstRow, int secondRow);
    // Shows the versions in the list's order and keeps them.
    virtual void SetVersions(const OVCorlanVersionList& versions) = 0;
    virtual int GetSelectedCount() = 0;
    virtual void EnableViewReadOnly(bool enable) = 0;
    virtual void EnableVersionList(bool enable) = 0;
    virtual void EnableMakeCurrent(bool enable) = 0;
    virtual void EnableEditComment(bool enable) = 0;
    virtual void EnableCompare(bool enable) = 0;

    // One selected row and no request under way: view, make current and
    // edit; two: compare; the table whenever no request is under way.
    void UpdateButtons();
    // The actions on one row; a row the table does not hold does nothing.
    void ViewReadOnly(int row);
    void SetVersionAsCurrent(int row);
    void EditComment(int row);

    const std::string& GetFileName() const { return mFileName; }
    const OVCorlanVersionList& GetVersions() const { return mVersions; }

    // The refusal's message when a document of the project is open.
    static std::string CannotSetAsCurrentMessage(const std::string& fileName,
                                                 const OVCorlanVersion& version);
    // The set-as-current sheet's first comment.
    static std::string SetAsCurrentComment(const OVCorlanVersion& version);

protected:
    const OVCorlanVersion* VersionAt(int row) const;

    std::string mFileName;
    OVCorlanVersionList mVersions;
};
