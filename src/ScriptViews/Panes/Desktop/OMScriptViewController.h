#pragma once

#include "OMQuireTextViewController.h"

#include <functional>
#include <memory>
#include <string>

class OMScriptDisplay;
class OVSPText;
class OVScript;
class QComboBox;
class QPushButton;

// The widget of a script-text pane: the text pane's, with two more
// placards: the scene button, which shows the number of the scene at the
// focus and opens Go To Scene, and the element pop-up, which shows the
// element of the caret's paragraph and changes it.
class OMScriptViewController : public OMQuireTextViewController
{
public:
    // The element pop-up's items.
    static constexpr int kElementItemTag = 52000;
    // The find dialog's Go To Scene page.
    static constexpr int kGoToScenePage = 3;

    // What opens the find dialog on a page; the proofing tools install it.
    using FindPageShower = std::function<void(int page)>;
    static void SetFindPageShower(FindPageShower shower);

    explicit OMScriptViewController(const std::shared_ptr<OVSPText>& text,
                                    QWidget* parent = nullptr);
    ~OMScriptViewController() override;

    QPushButton* GetSceneButton() const { return mSceneButton; }
    QComboBox* GetElementPopup() const { return mElementPopup; }
    OMScriptDisplay* GetScriptDisplay() const;
    // Null without a script text.
    OVSPText* GetScriptText() const;
    OVScript* GetScript() const;

    // One item per element of the script, in list order.
    void BuildElementTitles();
    // The item of the element at the start of the pane's selection.
    void SyncElementSelection();
    // The scene number at the focus, or the unnumbered-scene caption.
    void SyncSceneTitle();
    void UpdatePlacards() override;
    void ScriptDidScroll() override;

    // The element whose name the title is: reported, applied to the caret's
    // paragraph as one undo step. A title the pop-up does not hold applies
    // nothing.
    void PerformChangeElement(const std::string& title);
    void PerformGotoSceneCommand();

    // performChangeElement: besides the text pane's actions.
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // The element items: enabled when the script is not secure.
    bool UpdateCommand(OVCommandUIObject& command) override;

    // Also "Element Changed" and "elements changed" of this script.
    void Notify(const OVNotification& notification) override;

protected:
    void SelectionChanged() override;

private:
    void InitializeSceneButton();
    void InitializeElementPopup();

    QPushButton* mSceneButton;
    QComboBox* mElementPopup;
};
