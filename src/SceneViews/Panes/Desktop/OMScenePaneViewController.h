#pragma once

#include "OMCommandValidator.h"
#include "OMGridViewDataSource.h"
#include "OMGridViewDelegate.h"
#include "OMResponder.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

class OMGridView;
class OMScenePane;
class OVScenePane;
class OVScript;
class QMenu;
class QScrollArea;

// Joins a scene pane to its grid view: the grid's data source and delegate
// and a link of the window's command chain. Cells tell it when their
// fields begin and end editing and when Tab moves on; it keeps the Mac
// pane's edited field. The card and outline controllers make the cells.
class OMScenePaneViewController : public QWidget,
                                  public OMGridViewDataSource,
                                  public OMGridViewDelegate,
                                  public OMResponder,
                                  public OMCommandValidator
{
public:
    OMScenePaneViewController(OVScript* script, OVScenePane* pane, OMScenePane* macPane);
    ~OMScenePaneViewController() override;

    OVScript* GetScript() const { return mScript; }
    OVScenePane* GetPane() const { return mPane; }
    OMScenePane* GetMacPane() const { return mMacPane; }
    OMGridView* GetCollectionView() const { return mGridView; }
    QScrollArea* GetScrollArea() const { return mScrollArea; }
    // Unique to this controller: its cells' reuse identifier.
    const QString& GetCellIdentifier() const { return mCellIdentifier; }

    // ---- what the Mac pane drives ----
    unsigned GetCardsAcross() const;
    void SetCardsAcross(unsigned across);
    unsigned GetRowCount() const;
    QSize GetCellSize() const;
    unsigned GetCurrentSelectedScene() const;
    std::vector<unsigned> GetSelectedSceneList() const;
    void SelectScene(unsigned index);
    void AddSceneToSelection(unsigned index);
    void RemoveSceneFromSelection(unsigned index);
    void ExtendSelectionWithIndex(unsigned index);
    void SelectSceneRange(unsigned first, unsigned last);
    void UnselectAllScenes();
    void RebuildCells();
    void RefreshCells();
    // The cells' new size after the view's width or column count changed.
    virtual void AdjustCellsForView();

    // ---- editing, from the cells ----
    void SceneViewEditBegan(int index, int field);
    void SceneViewEditEnded(int field);
    virtual void SceneViewEditNextField() = 0;
    virtual void SceneViewEditPreviousField() = 0;
    // The grid takes the focus back, so the field commits; no field is
    // edited afterwards.
    void EndEditing();

    // ---- data source and delegate ----
    unsigned NumberOfCells(OMGridView& view) override;
    void SelectionChanged(OMGridView& view) override;
    void DidSelectCell(OMGridView& view, unsigned index) override;
    void DidDeselectCell(OMGridView& view, unsigned index) override;
    void DidDoubleClickCell(OMGridView& view, unsigned index,
                            Qt::KeyboardModifiers modifiers) override;
    void DesiredNumberOfColumnsChanged(OMGridView& view) override;
    // Delete and Forward Delete, without modifiers, run Clear once.
    int KeyEventForCell(OMGridView& view, QKeyEvent& event, unsigned index) override;

    // ---- drags and drops ----
    // The scene-card type of drags and drops: a scene scrap's bytes.
    static QString SceneCardType();
    // None without a script, and none for a secure script, whose drags
    // carry nothing and which takes no drop.
    QStringList PasteboardTypes(OMGridView& view) override;
    // The selected scenes as a scene scrap and as plain text, each scene
    // followed by a line feed, in UTF-8.
    QMimeData* DataForDrag(OMGridView& view) override;
    // Scene cards only; bytes that do not read are refused.
    bool ReceiveDrop(OMGridView& view, const QMimeData& data, bool fromThisProcess) override;
    void DraggingUpdatedAt(OMGridView& view, const QPointF& point) override;
    void DraggingEnded(OMGridView& view) override;
    void DraggingExited(OMGridView& view) override;
    // The insertion index of a drop at the point in view coordinates.
    unsigned DropCellIndexAtPoint(const QPointF& point) const;
    void UpdateDropCellForDragAt(const QPointF& point);
    void ClearDropCellIndicator();
    unsigned GetDropCellIndex() const { return mDropCellIndex; }
    unsigned GetDropIndicatorCellIndex() const { return mDropIndicatorCellIndex; }

    // ---- context menu ----
    // The pane's menu at the point (window coordinates), the fields of the
    // cell under it closed while it is open; a chosen item the pane does
    // not take runs by its id as a menu command.
    void HandleContextMenu(const QPoint& windowPoint) override;
    // The pane's items as the context menu shows them.
    QMenu* BuildContextMenu(QWidget* parent);

    // ---- commands ----
    // File > Print, by its item's tag and action; enabled when the pane can
    // print.
    static constexpr int kPrintItem = 9;
    static constexpr const char* kPrintAction = "printDocument:";
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // Ids a scene pane refuses are disabled here; any other id is left to
    // the next link.
    bool UpdateCommand(OVCommandUIObject& command) override;
    // The ids a scene pane shows disabled.
    static bool IsRefusedInScenePane(int commandId);

protected:
    // Opens or closes the fields of the cell showing the index, when one
    // does.
    virtual void SetCellFieldsEditable(unsigned index, bool editable) = 0;

private:
    OVScript* mScript;
    OVScenePane* mPane;
    OMScenePane* mMacPane;
    QScrollArea* mScrollArea;
    OMGridView* mGridView;
    QString mCellIdentifier;
    unsigned mDropCellIndex;
    unsigned mDropIndicatorCellIndex;
};
