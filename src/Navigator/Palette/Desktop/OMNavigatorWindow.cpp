#include "OMNavigatorWindow.h"

#include "OMFloatingPaletteImp.h"
#include "OMQuireTextEdit.h"
#include "OMSceneSummaryEditView.h"
#include "OMStringConversion.h"
#include "OVNavScenePropertiesController.h"
#include "OVNavigateSceneMessage.h"
#include "OVNavigator.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVSceneDynamic.h"
#include "OVScriptPaneInterface.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

QString NavigatorText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The colour menu's images after "None", in index order.
constexpr const char* kNavigatorColorImages[] = {
    "red.png", "orange.png", "yellow.png", "green.png", "blue.png", "purple.png", "granite.png"};

// Commits the summary when its field ends editing.
class NavigatorSummaryEndWatch : public OVObserver
{
public:
    NavigatorSummaryEndWatch(const OMSceneSummaryEditView* field, std::function<void()> ended)
        : mEnded(std::move(ended))
    {
        OVNotificationCenter::Instance()->AddObserver(
            this, OMSceneSummaryEditView::kDidEndEditingNotification, field);
    }
    ~NavigatorSummaryEndWatch() override
    {
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->RemoveObserver(this, std::string());
    }
    void Notify(const OVNotification&) override { mEnded(); }

private:
    std::function<void()> mEnded;
};

} // namespace

OMNavigatorWindow::OMNavigatorWindow()
    : mDynamic(std::make_unique<OVSceneDynamic>()),
      mProperties(std::make_unique<OVNavScenePropertiesController>(this))
{
    auto* window = new QWidget(nullptr, Qt::Tool);
    window->setObjectName("Navigator");
    window->setWindowTitle(NavigatorText("kNavigatorTitle"));
    BuildWindow(window);
    window->resize(320, 520);
    mImp = std::make_unique<OMFloatingPaletteImp>(this, window);
    mDynamic->SetReloadHandler([this] { ReloadSceneTable(); });
    SelectTab(GetOpenTabPreference());
}

OMNavigatorWindow::~OMNavigatorWindow()
{
    // Fields losing the focus as the window goes commit nothing any more.
    for (QObject* sender : std::initializer_list<QObject*>{mTabs, mFilter, mTable, mTitle, mColor})
        sender->blockSignals(true);
    mSummaryWatch.reset();
    mDynamic->SetReloadHandler(nullptr);
}

void OMNavigatorWindow::Install()
{
    OVNavigator::SetWindowFactory([]() -> OVNavigatorWindow* { return new OMNavigatorWindow; });
}

void OMNavigatorWindow::Remove()
{
    if (OVNavigator* navigator = OVNavigator::FindInstance())
        navigator->DestroyWindow();
    OVNavigator::SetWindowFactory(nullptr);
}

void OMNavigatorWindow::BuildWindow(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    mTabs = new QTabBar(window);
    mTabs->addTab(NavigatorText("kNavigatorScenesTab"));
    mTabs->addTab(NavigatorText("kNavigatorScriptNotesTab"));
    mTabs->addTab(NavigatorText("kNavigatorCharactersTab"));
    // Their lists come later.
    mTabs->setTabEnabled(1, false);
    mTabs->setTabEnabled(2, false);
    layout->addWidget(mTabs);
    mFilter = new QLineEdit(window);
    mFilter->setClearButtonEnabled(true);
    layout->addWidget(mFilter);

    mSplitter = new QSplitter(Qt::Vertical, window);
    mTable = new QTableWidget(0, 3, mSplitter);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->verticalHeader()->hide();
    mTable->setHorizontalHeaderLabels(
        {"#", NavigatorText("kNavigatorScenesTab"), NavigatorText("kNavigatorSceneTitle")});

    auto* pane = new QWidget(mSplitter);
    auto* paneLayout = new QVBoxLayout(pane);
    mHeading = new QLabel(pane);
    paneLayout->addWidget(mHeading);
    paneLayout->addWidget(new QLabel(NavigatorText("kNavigatorSceneTitle"), pane));
    mTitle = new QLineEdit(pane);
    paneLayout->addWidget(mTitle);
    paneLayout->addWidget(new QLabel(NavigatorText("kNavigatorSceneSummary"), pane));
    mSummary = new OMSceneSummaryEditView(pane);
    mSummary->setMinimumHeight(60);
    paneLayout->addWidget(mSummary);
    paneLayout->addWidget(new QLabel(NavigatorText("kNavigatorSceneColor"), pane));
    mColor = new QComboBox(pane);
    mColor->addItem(NavigatorText("kNavigatorNoColor"));
    for (const char* image : kNavigatorColorImages)
        mColor->addItem(QString::fromLatin1(image).section('.', 0, 0), QString::fromLatin1(image));
    paneLayout->addWidget(mColor);
    layout->addWidget(mSplitter, 1);

    QObject::connect(mTabs, &QTabBar::currentChanged,
                     [this](int segment) { SelectTab(TabNameForSegment(segment)); });
    QObject::connect(mFilter, &QLineEdit::textChanged,
                     [this](const QString& text) { FilterEdited(text); });
    QObject::connect(mTable, &QTableWidget::itemSelectionChanged, [this] { SceneRowPicked(); });
    // A double click goes to the scene in the front pane.
    QObject::connect(mTable, &QTableWidget::cellDoubleClicked, [this](int row, int) {
        const QTableWidgetItem* item = mTable->item(row, 0);
        if (!item)
            return;
        const OVNavigateSceneMessage message(item->data(Qt::UserRole).toInt());
        OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
    });
    QObject::connect(mTitle, &QLineEdit::returnPressed, [this] { CommitTitle(); });
    QObject::connect(mTitle, &QLineEdit::editingFinished, [this] { CommitTitle(); });
    mSummaryWatch =
        std::make_unique<NavigatorSummaryEndWatch>(mSummary, [this] { CommitSummary(); });
    QObject::connect(mColor, QOverload<int>::of(&QComboBox::activated),
                     [this](int) { CommitColor(); });
}

OVFloatingPaletteImp* OMNavigatorWindow::GetPaletteImp() const
{
    return mImp.get();
}

QWidget* OMNavigatorWindow::GetWindow() const
{
    return mImp ? mImp->GetWindow() : nullptr;
}

int OMNavigatorWindow::GetSplitterPosition() const
{
    if (!mSplitter || mSplitter->sizes().isEmpty())
        return -1;
    return mSplitter->sizes().front();
}

void OMNavigatorWindow::SetSplitterPosition(int position)
{
    if (position < 0 || !mSplitter)
        return;
    QList<int> sizes = mSplitter->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    mSplitter->setSizes({position, std::max(0, total - position)});
}

void OMNavigatorWindow::HandleTabKey(bool /*shiftDown*/) {}

OVDynamic* OMNavigatorWindow::GetDynamic()
{
    return GetTabName() == kScenesTab ? mDynamic.get() : nullptr;
}

OVNavBottomPaneController* OMNavigatorWindow::GetBottomPane()
{
    return GetTabName() == kScenesTab ? mProperties.get() : nullptr;
}

std::string OMNavigatorWindow::TabNameForSegment(int segment)
{
    switch (segment) {
    case 1:
        return kScriptNotesTab;
    case 2:
        return kCharactersTab;
    default:
        return kScenesTab;
    }
}

void OMNavigatorWindow::SelectTab(const std::string& tabName)
{
    const int position = GetSplitterPosition();
    // Until the other tabs have their lists, every name opens the scenes.
    static_cast<void>(tabName);
    SetTabName(kScenesTab);
    UpdateTabButtons();
    // The new tab takes the field's text at once.
    SetFilterText(QStringToStdString(mFilter->text()));
    if (GetWindow() && GetWindow()->isVisible())
        RestoreSplitterPosition(position);
}

void OMNavigatorWindow::UpdateTabButtons()
{
    const QSignalBlocker blocker(mTabs);
    if (GetTabName() == kScriptNotesTab)
        mTabs->setCurrentIndex(1);
    else if (GetTabName() == kCharactersTab)
        mTabs->setCurrentIndex(2);
    else
        mTabs->setCurrentIndex(0);
}

void OMNavigatorWindow::UpdateTopPanel()
{
    // The scene list follows the front script, and edits of titles and
    // headings in place.
    OVScriptPaneInterface* pane = OVNavigator::GetFrontScriptPane();
    OVScript* script = pane && pane->GetScript() ? pane->GetScript() : mDynamic->GetScript();
    if (script)
        mDynamic->RebuildRows(script);
}

void OMNavigatorWindow::FilterEdited(const QString& text)
{
    const std::string filter = QStringToStdString(text);
    OVNotificationCenter::Instance()->Post("update filter", filter, nullptr);
    SetFilterText(filter);
}

void OMNavigatorWindow::ReloadSceneTable()
{
    mReloading = true;
    const auto& rows = mDynamic->GetShownRows();
    mTable->clearSelection();
    mTable->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const OVSceneDynamic::Row& scene = rows[static_cast<std::size_t>(row)];
        const QString cells[] = {StdStringToQString(scene.mNumber),
                                 StdStringToQString(scene.mHeading),
                                 StdStringToQString(scene.mTitle)};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = mTable->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                mTable->setItem(row, column, item);
            }
            item->setText(cells[column]);
            item->setData(Qt::UserRole, scene.mSceneIndex);
        }
    }
    const int selected = mDynamic->RowOfScene(mDynamic->GetSelectedScene());
    if (selected >= 0)
        mTable->selectRow(selected);
    mReloading = false;
}

void OMNavigatorWindow::SceneRowPicked()
{
    if (mReloading)
        return;
    const QList<QTableWidgetItem*> items = mTable->selectedItems();
    if (items.isEmpty())
        return;
    const int scene = items.front()->data(Qt::UserRole).toInt();
    // What was typed for the former scene lands in that scene.
    mProperties->CommitEdits();
    mDynamic->SelectScene(scene);
    mProperties->LoadScene(mDynamic->GetScript(), scene);
}

void OMNavigatorWindow::CommitTitle()
{
    if (!mLoadingFields && mTitle->isEnabled())
        mProperties->ApplyTitle();
}

void OMNavigatorWindow::CommitSummary()
{
    if (!mLoadingFields && mSummary->isEnabled())
        mProperties->ApplySummary();
}

void OMNavigatorWindow::CommitColor()
{
    if (!mLoadingFields && mColor->isEnabled())
        mProperties->ApplyColor();
}

std::string OMNavigatorWindow::GetTitle() const
{
    return QStringToStdString(mTitle->text());
}

std::string OMNavigatorWindow::GetSummary() const
{
    return mSummary->GetText();
}

int OMNavigatorWindow::GetColorIndex() const
{
    return std::max(0, mColor->currentIndex());
}

void OMNavigatorWindow::SetFields(const std::string& title, const std::string& summary,
                                  int colorIndex, const std::string& heading)
{
    mLoadingFields = true;
    if (mTitle->text() != StdStringToQString(title))
        mTitle->setText(StdStringToQString(title));
    // A refresh keeps the summary's selection when its text is unchanged.
    if (mSummary->GetText() != summary)
        mSummary->SetText(summary);
    mColor->setCurrentIndex(colorIndex >= 0 && colorIndex < mColor->count() ? colorIndex : 0);
    mHeading->setText(StdStringToQString(heading));
    mLoadingFields = false;
}

void OMNavigatorWindow::EnableTitle(bool enabled)
{
    mTitle->setEnabled(enabled);
}

void OMNavigatorWindow::EnableSummary(bool enabled)
{
    mSummary->setEnabled(enabled);
}

void OMNavigatorWindow::EnableColor(bool enabled)
{
    mColor->setEnabled(enabled);
}

void OMNavigatorWindow::EnableHeading(bool enabled)
{
    mHeading->setEnabled(enabled);
}

OVEdit* OMNavigatorWindow::GetSummaryEdit()
{
    return mSummary ? mSummary->GetEdit() : nullptr;
}
