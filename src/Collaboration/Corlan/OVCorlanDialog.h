#pragma once

#include "OVObserver.h"

#include <functional>
#include <string>
#include <vector>

class OVCorlanProject;

// The project window's behaviour: the user's projects in a table with an
// information line, Open, Delete and View History. It follows the client
// through the notification centre only: the manager's "Project list
// updated" and sign-out, and the commands' sent and completion texts. The
// platform's window supplies the controls.
class OVCorlanDialog : public OVObserver
{
public:
    // Shows the history of the project with this file name; View History
    // stays off while none is installed.
    using ViewHistoryAction = std::function<void(const std::string& fileName)>;

    OVCorlanDialog();
    ~OVCorlanDialog() override;

    OVCorlanDialog(const OVCorlanDialog&) = delete;
    OVCorlanDialog& operator=(const OVCorlanDialog&) = delete;

    void Notify(const OVNotification& notification) override;

    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool IsVisible() const = 0;
    virtual void MakeKey() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetInfo(const std::string& info) = 0;
    virtual void EnableOpen(bool enabled) = 0;
    virtual void EnableDelete(bool enabled) = 0;
    virtual void EnableViewHistory(bool enabled) = 0;
    virtual void EnableProjectList(bool enabled) = 0;
    virtual void SetProjects(const std::vector<OVCorlanProject>& projects) = 0;
    virtual std::string GetSelectedProjectName() const = 0;
    // -1 when no row is selected.
    virtual int GetSelectedRow() const = 0;

    // Signed out: the projects of the local folder; then the buttons.
    void RefreshForSignInState();
    // A row counts as selected only while no request runs: Open needs one,
    // Delete and View History also a signed-in user.
    void UpdateButtons();
    // Open or a double click.
    void OpenSelected();
    // Refused for a project open in a window; asked first otherwise.
    void DeleteSelected();
    void ViewHistoryOfSelected();

    static void SetViewHistoryAction(ViewHistoryAction action);
    static bool HasViewHistoryAction();
};
