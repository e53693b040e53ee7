#include "OMNavigatorWindow.h"

#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OMFloatingPaletteImp.h"
#include "OMNavCastListController.h"
#include "OMNavCastListNavigatorController.h"
#include "OMNavSceneDynamicController.h"
#include "OMNavigatorPanel.h"
#include "OMNavigatorTextField.h"
#include "OMQuireTextEdit.h"
#include "OMSceneSummaryEditView.h"
#include "OMStringConversion.h"
#include "OVDynamic.h"
#include "OVNavScenePropertiesController.h"
#include "OVNavigateSceneMessage.h"
#include "OVNavigator.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVObserver.h"
#include "OVScriptPaneInterface.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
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
    "red.png", "orange.png", "yellow.png", "green.png", "blue.png", "violet.png", "granite.png"};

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

// The palette's size when it first opens, never below its minimum.
constexpr int kPaletteWidth = 360;
constexpr int kPaletteHeight = 560;
constexpr int kPaletteMinimumWidth = 350;
constexpr int kPaletteMinimumHeight = 358;
// The bottom pane keeps at least this height under the divider.
constexpr int kBottomPaneMinimumHeight = 130;

// At the right edge of the screen, clear of a script window that opens at
// the left.
QRect DefaultPaletteFrame()
{
    QRect frame(0, 0, kPaletteWidth, kPaletteHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect usable = screen->availableGeometry();
        frame.moveTopRight(usable.topRight());
        if (frame.left() < usable.left())
            frame.moveLeft(usable.left());
    }
    return frame;
}

} // namespace

OMNavigatorWindow::OMNavigatorWindow()
    : mProperties(std::make_unique<OVNavScenePropertiesController>(this))
{
    auto* window = new OMNavigatorPanel;
    window->setObjectName("Navigator");
    window->setWindowTitle(NavigatorText("kNavigatorTitle"));
    BuildWindow(window);
    window->setMinimumSize(kPaletteMinimumWidth, kPaletteMinimumHeight);
    window->setGeometry(DefaultPaletteFrame());
    mImp = std::make_unique<OMFloatingPaletteImp>(this, window);
    mPendingSplitter = GetSplitterPositionPreference();
    SelectTab(GetOpenTabPreference());
}

OMNavigatorWindow::~OMNavigatorWindow()
{
    // Fields losing the focus as the window goes commit nothing any more.
    for (QObject* sender : std::initializer_list<QObject*>{mTabs, mFilter, mTitle, mColor})
        sender->blockSignals(true);
    mSummaryWatch.reset();
    // Widths the writer dragged are found again at the next start.
    if (OVDynamic* dynamic = GetDynamic()) {
        // A list kept in a script saves into the script still in front.
        if (mCastTop)
            dynamic->GetTable()->RefreshScript();
        dynamic->GetTable()->SaveLayoutAndSort();
    }
    // The list lets go of its view while the window still holds it.
    mTopController.reset();
    mCastTop.reset();
    mCastPane.reset();
    if (mScenePane && !mScenePane->parent())
        delete mScenePane;
}

void OMNavigatorWindow::Install()
{
    OVNavigator::SetWindowFactory([]() -> OVNavigatorWindow* { return new OMNavigatorWindow; });
}

void OMNavigatorWindow::Remove()
{
    // The next start makes a navigator and its window anew.
    OVNavigator::DeleteInstance();
    OVNavigator::SetWindowFactory(nullptr);
}

void OMNavigatorWindow::BuildWindow(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    mTabs = new QTabBar(window);
    mTabs->addTab(NavigatorText("kNavigatorScenesTab"));
    mTabs->addTab(NavigatorText("kNavigatorScriptNotesTab"));
    mTabs->addTab(NavigatorText("kNavigatorCharactersTab"));
    // Its list comes later.
    mTabs->setTabEnabled(1, false);
    layout->addWidget(mTabs);
    mFilter = new OMNavigatorTextField(window);
    mFilter->setClearButtonEnabled(true);
    layout->addWidget(mFilter);

    mSplitter = new QSplitter(Qt::Vertical, window);
    mSplitter->setChildrenCollapsible(false);
    // The tab's list takes this place.
    new QWidget(mSplitter);

    auto* pane = new QWidget(mSplitter);
    mScenePane = pane;
    pane->setMinimumHeight(kBottomPaneMinimumHeight);
    auto* paneLayout = new QVBoxLayout(pane);
    mHeading = new QLabel(pane);
    paneLayout->addWidget(mHeading);
    paneLayout->addWidget(new QLabel(NavigatorText("kNavigatorSceneTitle"), pane));
    mTitle = new OMNavigatorTextField(pane);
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

    QObject::connect(mTabs, &QTabBar::currentChanged, [this](int segment) {
        SelectTab(TabNameForSegment(segment));
        // The new list is filtered by the field's text.
        FilterEdited(mFilter->text());
    });
    QObject::connect(mFilter, &QLineEdit::textChanged,
                     [this](const QString& text) { FilterEdited(text); });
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

OMDynamicTableView* OMNavigatorWindow::GetSceneTable() const
{
    return mTopController ? mTopController->GetTableView() : nullptr;
}

int OMNavigatorWindow::GetSplitterPosition() const
{
    // Not shown yet: the stored position still waits.
    if (mPendingSplitter >= 0)
        return mPendingSplitter;
    const QList<int> sizes = mSplitter ? mSplitter->sizes() : QList<int>();
    if (sizes.size() != 2 || sizes[0] + sizes[1] <= 0)
        return -1;
    return sizes[0] + mSplitter->handleWidth();
}

void OMNavigatorWindow::SetSplitterPosition(int position)
{
    if (position < 0 || !mSplitter)
        return;
    const QList<int> sizes = mSplitter->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    const int top = std::clamp(position - mSplitter->handleWidth(), 0,
                               std::max(0, total - kBottomPaneMinimumHeight));
    mSplitter->setSizes({top, std::max(0, total - top)});
}

void OMNavigatorWindow::Show()
{
    OVNavigatorWindow::Show();
    if (mPendingSplitter >= 0) {
        const int position = mPendingSplitter;
        mPendingSplitter = -1;
        SetSplitterPosition(position);
    }
}

void OMNavigatorWindow::HandleTabKey(bool /*shiftDown*/) {}

OVDynamic* OMNavigatorWindow::GetDynamic()
{
    if (mCastTop)
        return mCastTop->GetDynamic();
    return mTopController ? mTopController->GetDynamic() : nullptr;
}

OVNavBottomPaneController* OMNavigatorWindow::GetBottomPane()
{
    if (mCastPane)
        return mCastPane.get();
    return mProperties.get();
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

bool OMNavigatorWindow::HasTab(const std::string& tabName) const
{
    const std::string tab = CanonicalTabName(tabName);
    return tab == kScenesTab || tab == kCharactersTab;
}

void OMNavigatorWindow::SelectTab(const std::string& tabName)
{
    const int position = GetSplitterPosition();
    std::string filter;
    if (OVDynamic* dynamic = GetDynamic())
        filter = dynamic->GetTable()->GetFilter();
    // Editing in the old panes ends.
    if (QWidget* window = GetWindow())
        if (QWidget* focus = window->focusWidget())
            focus->clearFocus();
    const bool characters = CanonicalTabName(tabName) == kCharactersTab;
    mProperties->StopObserving();
    if (characters) {
        MakeCharactersPanes();
        mCastTop->SetFilterText(filter);
    } else {
        DropCharactersPanes();
        MakeTopPane();
        mProperties->StartObserving();
        RefreshTopPane();
        mTopController->SetFilterText(filter);
    }
    GetDynamic()->RebuildAll();
    TakeFocus();
    if (GetWindow() && GetWindow()->isVisible())
        RestoreSplitterPosition(position);
    // Until the script notes have their list, their name opens the scenes.
    SetTabName(characters ? kCharactersTab : kScenesTab);
    UpdateTabButtons();
}

void OMNavigatorWindow::MakeTopPane()
{
    if (OVDynamic* dynamic = GetDynamic())
        dynamic->GetTable()->SaveLayoutAndSort();
    auto controller = std::make_shared<OMNavSceneDynamicController>();
    controller->GetTable()->SetRowPickedHandler([this] { SceneRowPicked(); });
    QWidget* former = mSplitter->replaceWidget(0, controller->GetView());
    // The first list takes the place kept for it; a later list's former
    // view goes with its controller.
    if (!mTopController)
        delete former;
    // The old list goes with its view.
    mTopController = controller;
}

void OMNavigatorWindow::MakeCharactersPanes()
{
    if (OVDynamic* dynamic = GetDynamic()) {
        dynamic->GetTable()->RefreshScript();
        dynamic->GetTable()->SaveLayoutAndSort();
    }
    auto top = std::make_shared<OMNavCastListNavigatorController>();
    QWidget* former = mSplitter->replaceWidget(0, top->GetView());
    // A list's view goes with its controller; the place kept for the first
    // list goes here.
    const bool owned = mTopController || mCastTop;
    mTopController.reset();
    mCastTop = top;
    if (!owned)
        delete former;

    auto pane = std::make_unique<OMNavCastListController>();
    pane->GetView()->setMinimumHeight(kBottomPaneMinimumHeight);
    // The scene properties' pane waits outside the splitter; a former
    // Characters pane goes with its controller.
    mSplitter->replaceWidget(1, pane->GetView());
    mCastPane = std::move(pane);
    mCastPane->StartObserving();
    if (const std::shared_ptr<OVNavMessageHandler>& handler = GetMessageHandler())
        mCastPane->SetMessageHandler(handler);
    mCastPane->Refresh();
}

void OMNavigatorWindow::DropCharactersPanes()
{
    if (!mCastTop)
        return;
    mCastTop->GetTable()->RefreshScript();
    mCastTop->GetTable()->SaveLayoutAndSort();
    // The scenes' list takes the place kept for it.
    mSplitter->replaceWidget(0, new QWidget);
    mCastTop.reset();
    mSplitter->replaceWidget(1, mScenePane);
    mCastPane.reset();
    mProperties->SetMessageHandler(GetMessageHandler());
}

void OMNavigatorWindow::RefreshTopPane()
{
    if (mTopController)
        mTopController->Refresh();
}

void OMNavigatorWindow::TakeFocus()
{
    // The editor takes the focus only in the palette the writer is in.
    if (!GetWindow() || !GetWindow()->isActiveWindow())
        return;
    if (mCastPane)
        mCastPane->FocusArcBeat();
    else if (mSummary->isEnabled())
        mSummary->setFocus();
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
    // The scene list has no buttons; its OVDynamic keeps its rows.
    if (mTopController)
        mTopController->UpdateButtons();
}

void OMNavigatorWindow::FilterEdited(const QString& text)
{
    const std::string filter = QStringToStdString(text);
    OVNotificationCenter::Instance()->Post("update filter", filter, nullptr);
    SetFilterText(filter);
}

void OMNavigatorWindow::SceneRowPicked()
{
    OMDynamicTable* table = mTopController ? mTopController->GetTable() : nullptr;
    const int row = table ? table->GetSelectedRow() : -1;
    if (row < 0)
        return;
    const int scene = StringToInt(GetCellValue(table->GetRowAt(row), "Order")) - 1;
    // What was typed for the former scene lands in that scene.
    mProperties->CommitEdits();
    mProperties->LoadScene(table->GetScript(), scene);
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
