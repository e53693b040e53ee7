#include "OMNavigatorWindow.h"

#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OMEditingEndWatch.h"
#include "OMFloatingPaletteImp.h"
#include "OMNavCastListController.h"
#include "OMNavCastListNavigatorController.h"
#include "OMNavSceneDynamicController.h"
#include "OMNavScriptNoteController.h"
#include "OMNavScriptNoteNavigatorController.h"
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
    SaveTopLayout();
    // The list and the pane let go of their views while the window still
    // holds them.
    mTopPanel.reset();
    mBottomPanel.reset();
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
    mSummaryWatch = std::make_unique<OMEditingEndWatch>(mSummary, [this] { CommitSummary(); });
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

OMNavSceneDynamicController* OMNavigatorWindow::GetTopController() const
{
    return dynamic_cast<OMNavSceneDynamicController*>(mTopPanel.get());
}

OMNavCastListNavigatorController* OMNavigatorWindow::GetCastListTop() const
{
    return dynamic_cast<OMNavCastListNavigatorController*>(mTopPanel.get());
}

OMNavCastListController* OMNavigatorWindow::GetCastListPane() const
{
    return dynamic_cast<OMNavCastListController*>(mBottomPanel.get());
}

OMDynamicTableView* OMNavigatorWindow::GetSceneTable() const
{
    OMNavSceneDynamicController* scenes = GetTopController();
    return scenes ? scenes->GetTableView() : nullptr;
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
    return mTopPanel ? mTopPanel->GetDynamic() : nullptr;
}

OVNavBottomPaneController* OMNavigatorWindow::GetBottomPane()
{
    if (mBottomPanel)
        return dynamic_cast<OVNavBottomPaneController*>(mBottomPanel.get());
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

OMNavigatorWindow::TabLayout OMNavigatorWindow::LayoutForTab(const std::string& tabName)
{
    if (tabName == kScriptNotesTab)
        return {1, TopKind::kScriptNotes, BottomKind::kScriptNote, kScriptNotesTab};
    // The older name: the scenes above the note.
    if (tabName == kNotesTab)
        return {1, TopKind::kScenes, BottomKind::kScriptNote, kNotesTab};
    if (tabName == kCharactersTab)
        return {2, TopKind::kCharacters, BottomKind::kCharacters, kCharactersTab};
    // Any other name opens the scenes.
    return {0, TopKind::kScenes, BottomKind::kSceneProperties, kScenesTab};
}

bool OMNavigatorWindow::HasTab(const std::string& tabName) const
{
    const std::string tab = CanonicalTabName(tabName);
    return tab == kScenesTab || tab == kScriptNotesTab || tab == kCharactersTab;
}

void OMNavigatorWindow::SelectTab(const std::string& tabName)
{
    const TabLayout layout = LayoutForTab(tabName);
    const int position = GetSplitterPosition();
    std::string filter;
    if (OVDynamic* dynamic = GetDynamic())
        filter = dynamic->GetTable()->GetFilter();
    // Editing in the old panes ends.
    if (QWidget* window = GetWindow())
        if (QWidget* focus = window->focusWidget())
            focus->clearFocus();
    MakeTopPane(layout.mTop);
    MakeBottomPane(layout.mBottom);
    RefreshTopPane();
    mTopPanel->SetFilterText(filter);
    mTopPanel->GetDynamic()->RebuildAll();
    mTopPanel->UpdateButtons();
    TakeFocus();
    if (GetWindow() && GetWindow()->isVisible())
        RestoreSplitterPosition(position);
    SetTabName(layout.mName);
    UpdateTabButtons();
}

void OMNavigatorWindow::MakeTopPane(TopKind kind)
{
    // The old list's widths, order and sort are found again when it comes
    // back.
    SaveTopLayout();
    std::shared_ptr<OMNavPanelController> controller;
    if (kind == TopKind::kScriptNotes) {
        controller = std::make_shared<OMNavScriptNoteNavigatorController>();
    } else if (kind == TopKind::kCharacters) {
        controller = std::make_shared<OMNavCastListNavigatorController>();
    } else {
        auto scenes = std::make_shared<OMNavSceneDynamicController>();
        scenes->GetTable()->SetRowPickedHandler([this] { SceneRowPicked(); });
        controller = scenes;
    }
    QWidget* former = mSplitter->replaceWidget(0, controller->GetView());
    // The first list takes the place kept for it; a later list's former
    // view goes with its controller.
    if (!mTopPanel)
        delete former;
    // The old list goes with its view.
    mTopPanel = controller;
}

void OMNavigatorWindow::SaveTopLayout()
{
    OVDynamic* dynamic = GetDynamic();
    if (!dynamic)
        return;
    // A list kept in a script saves into the script still in front.
    if (GetCastListTop())
        dynamic->GetTable()->RefreshScript();
    dynamic->GetTable()->SaveLayoutAndSort();
}

void OMNavigatorWindow::MakeBottomPane(BottomKind kind)
{
    if (OVNavBottomPaneController* old = GetBottomPane())
        old->StopObserving();
    std::unique_ptr<OMNavPanelController> panel;
    if (kind == BottomKind::kScriptNote)
        panel = std::make_unique<OMNavScriptNoteController>();
    else if (kind == BottomKind::kCharacters)
        panel = std::make_unique<OMNavCastListController>();
    QWidget* view = panel ? panel->GetView() : mScenePane;
    view->setMinimumHeight(kBottomPaneMinimumHeight);
    if (mSplitter->widget(1) != view) {
        QWidget* former = mSplitter->replaceWidget(1, view);
        // The scene properties wait, hidden, in the window; a former pane's
        // view goes with its controller.
        if (former == mScenePane) {
            mScenePane->setParent(GetWindow());
            mScenePane->hide();
        }
        // A pane that waited hidden shows again.
        view->show();
    }
    mBottomPanel = std::move(panel);
    OVNavBottomPaneController* bottom = GetBottomPane();
    bottom->StartObserving();
    if (GetMessageHandler())
        bottom->SetMessageHandler(GetMessageHandler());
    // The cast pane loads the front scene only once it follows the script.
    if (kind == BottomKind::kCharacters)
        mBottomPanel->Refresh();
}

void OMNavigatorWindow::RefreshTopPane()
{
    if (mTopPanel)
        mTopPanel->Refresh();
}

void OMNavigatorWindow::TakeFocus()
{
    if (mBottomPanel) {
        mBottomPanel->TakeFocus(GetWindow());
        return;
    }
    // The summary takes the focus only in the palette the writer is in.
    if (GetWindow() && GetWindow()->isActiveWindow() && mSummary->isEnabled())
        mSummary->setFocus();
}

void OMNavigatorWindow::UpdateTabButtons()
{
    const QSignalBlocker blocker(mTabs);
    mTabs->setCurrentIndex(LayoutForTab(GetTabName()).mSegment);
}

void OMNavigatorWindow::UpdateTopPanel()
{
    // The scene list has no buttons; its OVDynamic keeps its rows.
    if (mTopPanel)
        mTopPanel->UpdateButtons();
}

void OMNavigatorWindow::FilterEdited(const QString& text)
{
    const std::string filter = QStringToStdString(text);
    OVNotificationCenter::Instance()->Post("update filter", filter, nullptr);
    SetFilterText(filter);
}

void OMNavigatorWindow::SceneRowPicked()
{
    // Under "Notes" the scene list picks nothing for the note below.
    OMNavSceneDynamicController* scenes = mBottomPanel ? nullptr : GetTopController();
    OMDynamicTable* table = scenes ? scenes->GetTable() : nullptr;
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
