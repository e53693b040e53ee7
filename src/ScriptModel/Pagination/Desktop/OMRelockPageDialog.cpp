/*
 * Lets the user pick one locked page from a modal list and answers its row. ChooseLockedPage fills
 * the list, resets the dialog result, runs the window and reads the choice from the result and the
 * current row, so both must hold until GetUserChoice returns. Install registers only a maker; the
 * window is then built once and kept for later runs until Remove destroys it.
 */
#include "OMRelockPageDialog.h"

#include "OMStringConversion.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

OMRelockPageDialog::Runner& TestRunner()
{
    static OMRelockPageDialog::Runner runner;
    return runner;
}

// The chooser the platform installed; one window serves every run.
std::unique_ptr<OMRelockPageDialog>& Installed()
{
    static std::unique_ptr<OMRelockPageDialog> dialog;
    return dialog;
}

} // namespace

OMRelockPageDialog::OMRelockPageDialog() : mList(new QListWidget)
{
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QDialogButtonBox;
    mOKButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOKButton->setDefault(true);
    connect(mOKButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(mList, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });
    connect(mList, &QListWidget::currentRowChanged, this,
            [this](int row) { mOKButton->setEnabled(row >= 0); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mList);
    layout->addWidget(buttons);
}

OMRelockPageDialog::~OMRelockPageDialog() = default;

void OMRelockPageDialog::SetLabels(const std::vector<std::string>& labels)
{
    mList->clear();
    for (const std::string& label : labels)
        mList->addItem(StdStringToQString(label));
    mList->setCurrentRow(labels.empty() ? -1 : 0);
    // A list that stays at row -1 sends no currentRowChanged, so the button is set here as well.
    mOKButton->setEnabled(!labels.empty());
}

void OMRelockPageDialog::Ok()
{
    if (mList->currentRow() >= 0)
        accept();
}

void OMRelockPageDialog::Cancel()
{
    reject();
}

OVRelockPageDialog::Choice OMRelockPageDialog::GetUserChoice() const
{
    if (result() != QDialog::Accepted || mList->currentRow() < 0)
        return {};
    return {kOK, mList->currentRow()};
}

OVRelockPageDialog::Choice
OMRelockPageDialog::ChooseLockedPage(const std::vector<std::string>& labels)
{
    SetLabels(labels);
    setWindowModality(Qt::ApplicationModal);
    // One window serves every run: without this, an earlier OK would still stand when a test
    // runner returns without pressing a button.
    setResult(QDialog::Rejected);
    if (!TestRunner()) {
        exec();
    } else {
        show();
        TestRunner()(*this);
        hide();
    }
    // Comes before the clear, which would lose the current row.
    const Choice choice = GetUserChoice();
    mList->clear();
    return choice;
}

void OMRelockPageDialog::Install()
{
    // The window is made the first time a locked page is to be chosen.
    OVRelockPageDialog::InstallMaker([]() -> OVRelockPageDialog* {
        if (!Installed())
            Installed() = std::make_unique<OMRelockPageDialog>();
        return Installed().get();
    });
}

void OMRelockPageDialog::Remove()
{
    // Without the maker, asking for the chooser makes none.
    OVRelockPageDialog::InstallMaker(nullptr);
    // Another chooser installed meanwhile stays. This one is taken out before its window is
    // destroyed, so that no pointer to it is left.
    if (Installed() && OVRelockPageDialog::GetInstalled() == Installed().get())
        OVRelockPageDialog::Install(nullptr);
    Installed().reset();
}

void OMRelockPageDialog::SetRunnerForTests(Runner runner)
{
    TestRunner() = std::move(runner);
}
