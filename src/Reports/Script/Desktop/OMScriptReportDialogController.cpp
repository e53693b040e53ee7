/*
 * Builds the script report's sheet out of Qt widgets and joins it to the dialog logic, which knows
 * nothing of Qt. A small dialog class passes that logic's virtual calls on to the controller: rows
 * and format come in when the sheet is filled, ticked names and the chosen format go out when it
 * is applied. The widgets themselves hold the state, so what the user sees is what gets read back.
 */
#include "OMScriptReportDialogController.h"

#include "OMReportDialogWithFontCombo.h"
#include "OMStringConversion.h"
#include "OVOrvaneStrings.h"
#include "OVScriptReportDialog.h"
#include "OVStringResourceMgr.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kNameColumn = 0;
constexpr int kIncludeColumn = 1;

// The dialog object of the sheet: its element list and format on the
// sheet's controls.
class OMScriptReportDialog
    : public OMReportDialogWithFontCombo<OVScriptReportDialog, OMScriptReportDialogController>
{
public:
    using OMReportDialogWithFontCombo::OMReportDialogWithFontCombo;

    void SetElementList(const std::vector<ElementRow>& rows) override
    {
        mController->SetElementList(rows);
    }
    void SetReportFormat(int format) override { mController->SetReportFormat(format); }
    std::vector<std::string> GetSelectedElements() override
    {
        return mController->GetSelectedElements();
    }
    bool IsReportFormatScript() override { return mController->IsReportFormatScript(); }
};

} // namespace

OMScriptReportDialogController::OMScriptReportDialogController(int commandID,
                                                               OVSPDocument* document,
                                                               QWidget* parent)
    : OMReportDialogController(StdStringToQString(GetResourceString(kOrvaneScriptReportNameStr)),
                               parent)
{
    setObjectName(QStringLiteral("ScriptReport"));
    QVBoxLayout* controls = GetControlsLayout();

    auto* elementsLabel = new QLabel(QStringLiteral("Elements:"));
    elementsLabel->setObjectName(QStringLiteral("elementsLabel"));
    controls->addWidget(elementsLabel);
    // Starts with two columns and no rows; SetElementList sets the row count.
    mElementTable = new QTableWidget(0, 2);
    mElementTable->setObjectName(QStringLiteral("elementListTableView"));
    mElementTable->setHorizontalHeaderLabels(
        {QStringLiteral("Element"), QStringLiteral("Include")});
    mElementTable->verticalHeader()->hide();
    mElementTable->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    mElementTable->setSelectionMode(QAbstractItemView::NoSelection);
    // Turning off the edit triggers blocks typing into cells but not ticking, since Qt handles
    // check boxes apart from editors.
    mElementTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls->addWidget(mElementTable);

    mIncludeAll = new QPushButton(QStringLiteral("Include All"));
    mIncludeAll->setObjectName(QStringLiteral("includeAll"));
    mExcludeAll = new QPushButton(QStringLiteral("Exclude All"));
    mExcludeAll->setObjectName(QStringLiteral("excludeAll"));
    auto* allRow = new QHBoxLayout;
    allRow->addWidget(mIncludeAll);
    allRow->addWidget(mExcludeAll);
    allRow->addStretch();
    controls->addLayout(allRow);

    auto* reportInLabel = new QLabel(QStringLiteral("Report in:"));
    reportInLabel->setObjectName(QStringLiteral("reportInLabel"));
    mScriptRadio = new QRadioButton(QStringLiteral("Script Format"));
    mScriptRadio->setObjectName(QStringLiteral("scriptRadio"));
    mTextRadio = new QRadioButton(QStringLiteral("Text Format"));
    mTextRadio->setObjectName(QStringLiteral("textRadio"));
    // The group lets only one of the two buttons be on. Its ids follow SetReportFormat's
    // numbering, 0 for script and 1 for text, and as a child of the sheet it is deleted with it.
    auto* documentRadio = new QButtonGroup(this);
    documentRadio->setObjectName(QStringLiteral("documentRadio"));
    documentRadio->addButton(mScriptRadio, 0);
    documentRadio->addButton(mTextRadio, 1);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(reportInLabel);
    formatRow->addWidget(mScriptRadio);
    formatRow->addWidget(mTextRadio);
    formatRow->addStretch();
    controls->addLayout(formatRow);

    connect(mIncludeAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(mExcludeAll, &QPushButton::clicked, this, [this] { CheckAll(false); });

    // Comes last because the dialog's calls end in the table and the radio buttons, which must
    // exist by then.
    SetDialog(std::make_unique<OMScriptReportDialog>(this, commandID, document));
}

OMScriptReportDialogController::~OMScriptReportDialogController() = default;

// Can be called again with another list: the row count drops surplus rows, and setItem takes
// ownership of each new item and deletes the one it replaces.
void OMScriptReportDialogController::SetElementList(
    const std::vector<std::pair<std::string, bool>>& rows)
{
    mElementTable->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto& [name, included] = rows[static_cast<std::size_t>(row)];
        auto* nameItem = new QTableWidgetItem(StdStringToQString(name));
        // Without the editable flag the name stays exactly as given, which matters because
        // GetSelectedElements returns this text as the element's name.
        nameItem->setFlags(Qt::ItemIsEnabled);
        mElementTable->setItem(row, kNameColumn, nameItem);
        auto* includeItem = new QTableWidgetItem;
        includeItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so it is set for excluded
        // rows too.
        includeItem->setCheckState(included ? Qt::Checked : Qt::Unchecked);
        mElementTable->setItem(row, kIncludeColumn, includeItem);
    }
}

// Switching one button on switches the other off, so there is no need to clear it: 0 turns on
// script, 1 turns on text.
void OMScriptReportDialogController::SetReportFormat(int format)
{
    (format == 0 ? mScriptRadio : mTextRadio)->setChecked(true);
}

// Looks at the script button alone, so the answer is also false while neither button is on.
bool OMScriptReportDialogController::IsReportFormatScript() const
{
    return mScriptRadio->isChecked();
}

// Reads the names back from the cells. With Action ticked, Character unticked and Dialogue ticked,
// the result is Action, Dialogue; with nothing ticked it is empty.
std::vector<std::string> OMScriptReportDialogController::GetSelectedElements() const
{
    std::vector<std::string> names;
    for (int row = 0; row < mElementTable->rowCount(); ++row) {
        const QTableWidgetItem* include = mElementTable->item(row, kIncludeColumn);
        const QTableWidgetItem* name = mElementTable->item(row, kNameColumn);
        // item() returns null for a cell that was never filled, so both are tested before use.
        if (include && name && include->checkState() == Qt::Checked)
            names.push_back(QStringToStdString(name->text()));
    }
    return names;
}

// Changes only the boxes; the preferences stay as they are until the dialog reads the rows. An
// empty table is left alone.
void OMScriptReportDialogController::CheckAll(bool included)
{
    for (int row = 0; row < mElementTable->rowCount(); ++row)
        if (QTableWidgetItem* include = mElementTable->item(row, kIncludeColumn))
            include->setCheckState(included ? Qt::Checked : Qt::Unchecked);
}
