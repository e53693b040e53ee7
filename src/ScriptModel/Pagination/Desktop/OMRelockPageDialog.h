#pragma once

#include "OMWindowController.h"
#include "OVRelockPageDialog.h"

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// The locked-page chooser on Qt: the labels in a one-column list, OK and
// Cancel. OK needs a chosen row.
class OMRelockPageDialog : public OMWindowController, public OVRelockPageDialog
{
public:
    OMRelockPageDialog();
    ~OMRelockPageDialog() override;

    // Fills the list, runs the window modally and answers the choice.
    Choice ChooseLockedPage(const std::vector<std::string>& labels) override;

    // Fills the list, the first row chosen.
    void SetLabels(const std::vector<std::string>& labels);
    // OK with a chosen row, and Cancel: each ends the run.
    void Ok();
    void Cancel();
    // kOK and the row after OK, else kCancel and -1.
    Choice GetUserChoice() const;

    QListWidget* GetList() const { return mList; }
    QPushButton* GetOKButton() const { return mOKButton; }

    // Makes the chooser the cross-platform code asks, its window built when
    // first asked for; Remove takes it back.
    static void Install();
    static void Remove();

    // Test seam: while set, a run shows the window without a modal loop and
    // hands it to the runner, which acts as the user would. Empty restores
    // the real run.
    using Runner = std::function<void(OMRelockPageDialog&)>;
    static void SetRunnerForTests(Runner runner);

private:
    QListWidget* mList;
    QPushButton* mOKButton;
};
