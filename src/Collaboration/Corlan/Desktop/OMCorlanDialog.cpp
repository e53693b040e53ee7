/*
 * Shows the projects in a modeless Qt window that closing only hides, so its rows are still there
 * at the next Show. SetProjects turns projects into rows for the table controller, and the
 * controller reports a new selection back through UpdateButtons. The buttons and a double click
 * call the inherited actions, which can learn the chosen project from GetSelectedProjectName. The
 * controller and the dialog point at each other, so the destructor parts them first.
 */
#include "OMCorlanDialog.h"

#include "OMCorlanMultiColumnStringTableViewController.h"
#include "OMStringConversion.h"
#include "OVCorlanProject.h"
#include "OVCorlanText.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Auto-default is off so that a focused button does not take Enter from Open, which the
// constructor makes the default. The window owns the button as its Qt parent.
QPushButton* MakeProjectWindowButton(QWidget& window, const char* key, const char* name)
{
    auto* button = new QPushButton(StdStringToQString(CorlanText(key)), &window);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

OMCorlanDialog::OMCorlanDialog()
    : mWindow(std::make_unique<QDialog>()),
      mTableController(std::make_unique<OMCorlanMultiColumnStringTableViewController>())
{
    QDialog& window = *mWindow;
    window.setObjectName(kObjectName);
    window.setWindowTitle(StdStringToQString(CorlanText("kCorlanWindowTitle")));
    window.setModal(false);
    window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    mTable = new QTableView(&window);
    mTable->setObjectName("projectTable");
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->verticalHeader()->hide();
    mTable->horizontalHeader()->setStretchLastSection(true);
    // Identifiers and headings are matched by position, so both lists need the same order. The
    // identifiers are also the keys of the cells in SetProjects; a key changed in one place only
    // would leave its column without data.
    mTableController->SetColumns({kProjectsColumn, kLastSavedColumn, kDraftColumn},
                                 {CorlanText("kCorlanProjectsColumn"),
                                  CorlanText("kCorlanLastSavedColumn"),
                                  CorlanText("kCorlanDraftColumn")});
    mTableController->SetTableView(mTable);
    mTableController->SetDialog(this);
    // Widths follow the columns, since Qt ignores a width for a section that does not exist yet.
    // The third column has none: as the last section it stretches over the rest.
    mTable->setColumnWidth(0, 220);
    mTable->setColumnWidth(1, 180);

    mInfo = new QLabel(&window);
    mInfo->setObjectName("infoLabel");
    mOpenButton = MakeProjectWindowButton(window, "kCorlanOpenButton", "openButton");
    mOpenButton->setDefault(true);
    mDeleteButton = MakeProjectWindowButton(window, "kCorlanDeleteButton", "deleteButton");
    mViewHistoryButton =
        MakeProjectWindowButton(window, "kCorlanViewHistoryButton", "viewHistoryButton");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mInfo, 1);
    buttons->addWidget(mViewHistoryButton);
    buttons->addWidget(mDeleteButton);
    buttons->addWidget(mOpenButton);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(mTable, 1);
    layout->addLayout(buttons);
    // Sized before the centring below, which uses this size: rect().center() is (309, 179), so a
    // screen area centred on (960, 540) puts the window at (651, 361).
    window.resize(620, 360);

    QObject::connect(mOpenButton, &QPushButton::clicked, &window, [this] { OpenSelected(); });
    QObject::connect(mDeleteButton, &QPushButton::clicked, &window, [this] { DeleteSelected(); });
    QObject::connect(mViewHistoryButton, &QPushButton::clicked, &window,
                     [this] { ViewHistoryOfSelected(); });
    QObject::connect(mTable, &QAbstractItemView::doubleClicked, &window,
                     [this] { OpenSelected(); });

    // Centred on the screen as it first shows.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    // Comes last, when the table and the buttons it can reach are all in place.
    UpdateButtons();
}

// The controller lets go of the dialog and the table first, so that a selection change during the
// teardown cannot call UpdateButtons on an object half destroyed.
OMCorlanDialog::~OMCorlanDialog()
{
    mTableController->SetDialog(nullptr);
    mTableController->SetTableView(nullptr);
    mWindow->hide();
}

void OMCorlanDialog::Show()
{
    UpdateButtons();
    mWindow->show();
    mWindow->raise();
}

void OMCorlanDialog::Close()
{
    UpdateButtons();
    mWindow->hide();
}

bool OMCorlanDialog::IsVisible() const
{
    return mWindow->isVisible();
}

void OMCorlanDialog::MakeKey()
{
    mWindow->activateWindow();
}

void OMCorlanDialog::SetTitle(const std::string& title)
{
    mWindow->setWindowTitle(StdStringToQString(title));
}

void OMCorlanDialog::SetInfo(const std::string& info)
{
    mInfo->setText(StdStringToQString(info));
}

void OMCorlanDialog::EnableOpen(bool enabled)
{
    mOpenButton->setEnabled(enabled);
}

void OMCorlanDialog::EnableDelete(bool enabled)
{
    mDeleteButton->setEnabled(enabled);
}

void OMCorlanDialog::EnableViewHistory(bool enabled)
{
    // Not offered at all until the history is there to show.
    mViewHistoryButton->setVisible(HasViewHistoryAction());
    mViewHistoryButton->setEnabled(enabled);
}

void OMCorlanDialog::EnableProjectList(bool enabled)
{
    mTable->setEnabled(enabled);
}

// Rows are built in the order of the projects. The first column carries the file name, which is
// what GetSelectedProjectName later hands back as the project's name.
void OMCorlanDialog::SetProjects(const std::vector<OVCorlanProject>& projects)
{
    std::vector<OMMultiColumnStringTableViewController::Row> rows;
    rows.reserve(projects.size());
    for (const OVCorlanProject& project : projects)
        rows.push_back({{kProjectsColumn, project.GetFileName()},
                        {kLastSavedColumn, project.GetSaveDate()},
                        {kDraftColumn, project.GetDraftName()}});
    mTableController->SetData(rows);
    // The old selection went with the old rows.
    UpdateButtons();
}

std::string OMCorlanDialog::GetSelectedProjectName() const
{
    const int row = GetSelectedRow();
    // Kept in a local so that the iterator found below points into rows that last until the
    // return.
    const std::vector<OMMultiColumnStringTableViewController::Row> rows =
        mTableController->GetData();
    // With three rows, 0 to 2 pass, while -1 and 3 give an empty string. The size is cast to int
    // to keep the comparison signed.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return std::string();
    const auto found = rows[static_cast<std::size_t>(row)].find(kProjectsColumn);
    return found == rows[static_cast<std::size_t>(row)].end() ? std::string() : found->second;
}

int OMCorlanDialog::GetSelectedRow() const
{
    return mTableController->SelectedRow();
}
