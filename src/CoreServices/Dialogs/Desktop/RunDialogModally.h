#pragma once

#include "OMWindowSheets.h"

#include <QDialog>

#include <functional>

// Runs the dialog modally and answers whether it was accepted. A test's
// runner, when one is set, stands in for the writer: the dialog is shown,
// the runner drives its widgets, and the result it leaves (rejected unless
// the runner accepts) is the answer.
template <typename Dialog>
bool RunDialogModally(Dialog& dialog, const std::function<void(Dialog&)>& testRunner)
{
    if (!testRunner) {
        const OMWindowSheets::Running running(dialog);
        return dialog.exec() == QDialog::Accepted;
    }
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    testRunner(dialog);
    const bool accepted = dialog.result() == QDialog::Accepted;
    dialog.hide();
    return accepted;
}
