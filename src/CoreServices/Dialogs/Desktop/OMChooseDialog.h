#pragma once

#include "OVChooseDialog.h"

#include <functional>
#include <memory>
#include <string>

class QFileDialog;

// The panel that chooses one existing script or template: Qt's own open
// dialog with the title and the confirming button's text given, listing
// only the program's XML documents ("ovx", "ovxt").
class OMChooseDialog : public OVChooseDialog
{
public:
    OMChooseDialog(const std::string& title, const std::string& prompt);
    ~OMChooseDialog() override;

    bool Run() override;
    OVFileSpec GetFile() override;

    QFileDialog& GetPanel() const { return *mPanel; }

    // Runs the set-up panel in place of the modal run, answering whether the
    // user chose (tests pick the file and accept here). Empty restores the
    // real run.
    static void SetRunnerForTests(std::function<bool(QFileDialog&)> runner);

private:
    std::unique_ptr<QFileDialog> mPanel;
};
