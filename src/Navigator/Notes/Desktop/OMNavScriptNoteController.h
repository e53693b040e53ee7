#pragma once

#include "OMNavPanelController.h"
#include "OVNavScriptNoteController.h"

#include <QPointer>

#include <memory>

class OMSceneSummaryEditView;
class OVObserver;
class QComboBox;
class QLineEdit;
class QWidget;

// The Script Notes tab's pane on Qt: the current note's name field, colour
// menu, type menu and text, each written back as the writer leaves it.
class OMNavScriptNoteController : public OMNavPanelController, public OVNavScriptNoteController
{
public:
    OMNavScriptNoteController();
    ~OMNavScriptNoteController() override;
    OMNavScriptNoteController(const OMNavScriptNoteController&) = delete;
    OMNavScriptNoteController& operator=(const OMNavScriptNoteController&) = delete;

    QWidget* GetView() override;
    // The note text takes the focus of the window.
    void TakeFocus(QWidget* window) override;
    void Refresh() override { OVNavScriptNoteController::Refresh(); }

    QLineEdit* GetNameField() const { return mName; }
    QComboBox* GetColorMenu() const { return mColor; }
    QComboBox* GetTypeMenu() const { return mType; }
    OMSceneSummaryEditView* GetNoteTextField() const { return mText; }

protected:
    void SetNameText(const std::string& text) override;
    std::string GetNameText() const override;
    void SelectColorIndex(int index) override;
    int GetColorIndex() const override;
    void SetNoteText(const std::string& text) override;
    std::string GetNoteText() const override;
    OVEdit* GetNoteTextEdit() override;
    void SelectType(const std::string& type) override;
    std::string GetSelectedType() const override;
    void SetNameEnabled(bool enabled) override;
    void SetColorEnabled(bool enabled) override;
    void SetTextEnabled(bool enabled) override;
    void SetTypeEnabled(bool enabled) override;
    void FocusNoteText() override;
    void RebuildTypeMenu(const std::vector<std::string>& types) override;

private:
    QPointer<QWidget> mView;
    QLineEdit* mName = nullptr;
    QComboBox* mColor = nullptr;
    QComboBox* mType = nullptr;
    OMSceneSummaryEditView* mText = nullptr;
    // Commits the text when its field ends editing.
    std::unique_ptr<OVObserver> mTextWatch;
};
