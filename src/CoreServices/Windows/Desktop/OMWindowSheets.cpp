#include "OMWindowSheets.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<QDialog*>& RunningDialogs()
{
    static std::vector<QDialog*> running;
    return running;
}

// How many sheets deep the dialog hangs over the window; 0 when it is not
// one of the window's sheets.
int SheetDepth(const QDialog& dialog, const QWidget* window)
{
    int depth = 0;
    for (const QWidget* over = &dialog; over;) {
        const auto* sheet = qobject_cast<const QDialog*>(over);
        if (!sheet || !sheet->isVisible() || sheet->windowModality() != Qt::WindowModal)
            return 0;
        ++depth;
        const QWidget* parent = sheet->parentWidget();
        over = parent ? parent->window() : nullptr;
        if (over == window)
            return depth;
    }
    return 0;
}

} // namespace

void OMWindowSheets::CancelSheetsOf(QWidget* window)
{
    if (!window)
        return;
    std::vector<std::pair<int, QPointer<QDialog>>> sheets;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top))
            if (const int depth = SheetDepth(*dialog, window))
                sheets.emplace_back(depth, dialog);
    std::stable_sort(sheets.begin(), sheets.end(),
                     [](const auto& one, const auto& other) { return one.first > other.first; });
    // Cancelling one may take others with it.
    for (const auto& [depth, sheet] : sheets)
        if (sheet && sheet->isVisible())
            sheet->reject();
}

bool OMWindowSheets::AnySheetRunning()
{
    return !RunningDialogs().empty();
}

bool OMWindowSheets::AnyRunningSheetShown()
{
    const std::vector<QDialog*>& running = RunningDialogs();
    return std::any_of(running.begin(), running.end(),
                       [](const QDialog* dialog) { return dialog->isVisible(); });
}

OMWindowSheets::Running::Running(QDialog& dialog) : mDialog(dialog)
{
    // A dialog modal to the whole program holds every window: nothing else
    // can take its window away.
    if (dialog.windowModality() == Qt::WindowModal)
        RunningDialogs().push_back(&dialog);
}

OMWindowSheets::Running::~Running()
{
    std::vector<QDialog*>& running = RunningDialogs();
    const auto found = std::find(running.rbegin(), running.rend(), &mDialog);
    if (found != running.rend())
        running.erase(std::next(found).base());
}
