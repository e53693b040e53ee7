#pragma once

#include "OMCommandValidator.h"
#include "OMResponder.h"
#include "OVContextMenuImp.h"

#include <QWidget>

#include <memory>
#include <string>

class OMQuireTextEdit;
class OVKeyEvent;

// A short text edited with the engine in a widget of its own: a scene's
// summary in the navigator. The view never stores its text: when it loses
// the focus it posts "OMSceneSummaryEditViewDidEndEditing" with itself as
// sender, and whoever shows it commits the text. Tab and Shift+Tab move the
// focus on and never reach the text; a disabled view takes no key, click,
// paste or menu.
class OMSceneSummaryEditView : public QWidget, public OMResponder, public OMCommandValidator
{
public:
    static constexpr const char* kDidEndEditingNotification = "OMSceneSummaryEditViewDidEndEditing";
    static constexpr const char* kGainedFocusNotification = "Control Gained Focus";
    static constexpr const char* kLostFocusNotification = "Control Lost Focus";

    explicit OMSceneSummaryEditView(QWidget* parent = nullptr);
    ~OMSceneSummaryEditView() override;

    OMSceneSummaryEditView(const OMSceneSummaryEditView&) = delete;
    OMSceneSummaryEditView& operator=(const OMSceneSummaryEditView&) = delete;

    OMQuireTextEdit* GetEdit() const { return mEdit.get(); }
    std::string GetText() const;
    // A new text keeps the selection where it still fits and shows the
    // text from its top.
    void SetText(const std::string& text);

    // The focus widget of the active window.
    bool IsFocused() const;

    // " Cut" and " Copy" enabled with a selection, " Paste" with text on
    // the clipboard.
    OVContextMenuItems GetContextMenuItems() const;
    // Pops the menu up at the view point and runs the chosen command.
    void HandleContextMenu(const QPoint& point);
    // 12 cut, 13 copy, 14 paste; other ids do nothing.
    void ExecuteCommand(int commandId);
    // Whether the action ("cut:", "copy:", ...) may run now.
    bool ValidateAction(const std::string& action) const;

    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    bool UpdateCommand(OVCommandUIObject& command) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InsertText(const QString& text);
    void HandleKey(const OVKeyEvent& event);

    std::unique_ptr<OMQuireTextEdit> mEdit;
};
