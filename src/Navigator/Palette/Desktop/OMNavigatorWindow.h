#pragma once

#include "OVNavigatorWindow.h"
#include "OVScenePropertiesView.h"

#include <memory>

class OMDynamicTableView;
class OMFloatingPaletteImp;
class OMNavCastListController;
class OMNavCastListNavigatorController;
class OMNavPanelController;
class OMNavSceneDynamicController;
class OMSceneSummaryEditView;
class OVObserver;
class OVNavScenePropertiesController;
class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QString;
class QSplitter;
class QTabBar;
class QWidget;

// The navigator palette on Qt: a tool window with the tab segments, the
// filter field and, split below, the tab's list over its pane. A tab switch
// replaces both halves and keeps the divider and the filter text.
class OMNavigatorWindow : public OVNavigatorWindow, public OVScenePropertiesView
{
public:
    OMNavigatorWindow();
    ~OMNavigatorWindow() override;

    // Makes the Qt window for the navigator, as the navigator's factory.
    static void Install();
    static void Remove();

    OVFloatingPaletteImp* GetPaletteImp() const override;
    int GetSplitterPosition() const override;
    void HandleTabKey(bool shiftDown) override;
    OVDynamic* GetDynamic() override;
    OVNavBottomPaneController* GetBottomPane() override;
    void SelectTab(const std::string& tabName) override;
    // The scenes, the script notes and the characters.
    bool HasTab(const std::string& tabName) const override;
    void SetSplitterPosition(int position) override;
    void UpdateTabButtons() override;
    void UpdateTopPanel() override;
    // The stored divider position waits for the first show, when the
    // splitter has its size.
    void Show() override;
    // Calls the list's Refresh.
    void RefreshTopPane();
    // Its list's focus to the bottom pane's editor.
    void TakeFocus();

    std::string GetTitle() const override;
    std::string GetSummary() const override;
    int GetColorIndex() const override;
    void SetFields(const std::string& title, const std::string& summary, int colorIndex,
                   const std::string& heading) override;
    void EnableTitle(bool enabled) override;
    void EnableSummary(bool enabled) override;
    void EnableColor(bool enabled) override;
    void EnableHeading(bool enabled) override;
    OVEdit* GetSummaryEdit() override;

    // Segment 0, 1, 2: "Scenes", "ScriptNotes", "Characters"; any other:
    // "Scenes".
    static std::string TabNameForSegment(int segment);

    QWidget* GetWindow() const;
    QTabBar* GetTabBar() const { return mTabs; }
    QLineEdit* GetFilterField() const { return mFilter; }
    OMDynamicTableView* GetSceneTable() const;
    QLineEdit* GetTitleField() const { return mTitle; }
    OMSceneSummaryEditView* GetSummaryField() const { return mSummary; }
    QComboBox* GetColorMenu() const { return mColor; }
    QLabel* GetHeadingLabel() const { return mHeading; }
    // The scene list when it is on top, else null.
    OMNavSceneDynamicController* GetTopController() const;
    OMNavPanelController* GetTopPanel() const { return mTopPanel.get(); }
    // The pane below when it is not the scene properties, else null.
    OMNavPanelController* GetBottomPanel() const { return mBottomPanel.get(); }
    OVNavScenePropertiesController* GetSceneProperties() const { return mProperties.get(); }
    // While the Characters tab shows, else null.
    OMNavCastListNavigatorController* GetCastListTop() const;
    OMNavCastListController* GetCastListPane() const;

private:
    // What a tab shows in each half.
    enum class TopKind
    {
        kScenes,
        kScriptNotes,
        kCharacters
    };
    enum class BottomKind
    {
        kSceneProperties,
        kScriptNote,
        kCharacters
    };
    struct TabLayout
    {
        int mSegment;
        TopKind mTop;
        BottomKind mBottom;
        // The name the palette keeps for the tab.
        const char* mName;
    };
    static TabLayout LayoutForTab(const std::string& tabName);

    void BuildWindow(QWidget* window);
    void MakeTopPane(TopKind kind);
    void MakeBottomPane(BottomKind kind);
    // The list's widths, order and sort, for the list on top.
    void SaveTopLayout();
    void SceneRowPicked();
    void FilterEdited(const QString& text);
    void CommitTitle();
    void CommitSummary();
    void CommitColor();

    std::shared_ptr<OMNavPanelController> mTopPanel;
    std::unique_ptr<OVNavScenePropertiesController> mProperties;
    // The pane below for the tabs that do not show the scene properties.
    std::unique_ptr<OMNavPanelController> mBottomPanel;
    // The scene properties' pane, kept while another pane is below.
    QWidget* mScenePane = nullptr;
    std::unique_ptr<OMFloatingPaletteImp> mImp;
    QTabBar* mTabs = nullptr;
    QLineEdit* mFilter = nullptr;
    QSplitter* mSplitter = nullptr;
    QLabel* mHeading = nullptr;
    QLineEdit* mTitle = nullptr;
    OMSceneSummaryEditView* mSummary = nullptr;
    QComboBox* mColor = nullptr;
    // Commits the summary when its field ends editing.
    std::unique_ptr<OVObserver> mSummaryWatch;
    int mPendingSplitter = -1;
    bool mLoadingFields = false;
};
