#pragma once

#include <QDialog>

#include <memory>

class OVProofreader;
class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The Format Assistant window: the current problem and the correction on
// offer, Next, Fix, Ignore and Options..., and the five rules. Each time the
// window becomes the active one it starts over with a new proofreader on the
// front script; losing the focus empties the fields. The rule switches live
// as long as the window, that is for the process, and are not stored.
class OMFormatAsstController : public QDialog
{
public:
    // The name the window is built by.
    static constexpr const char* kNibName = "Format Assistant";

    explicit OMFormatAsstController(QWidget* parent = nullptr);
    ~OMFormatAsstController() override;

    OMFormatAsstController(const OMFormatAsstController&) = delete;
    OMFormatAsstController& operator=(const OMFormatAsstController&) = delete;

    // Registers the window's builder under kNibName; Unregister removes it.
    static void RegisterNib();
    static void UnregisterNib();

    // The window became or stopped being the active one.
    void WindowDidBecomeKey();
    void WindowDidResignKey();
    // A new proofreader on the front document, or none without one.
    void Reload();
    // The buttons.
    void Next();
    void Fix();
    void Ignore();
    void ShowOptions();
    // The rule boxes into the proofreader.
    void UpdateRules();
    void ActivateAllRules();

    OVProofreader* GetProofreader() const { return mProofreader.get(); }
    bool CanFix() const { return mCanFix; }
    bool HasError() const { return mHasError; }
    bool CanNext() const { return mCanNext; }

protected:
    bool event(QEvent* event) override;

private:
    void RuleChanged(bool on);
    void ShowState();

    QLineEdit* mViolation = nullptr;
    QLineEdit* mCorrection = nullptr;
    QPushButton* mNextButton = nullptr;
    QPushButton* mFixButton = nullptr;
    QPushButton* mIgnoreButton = nullptr;
    QPushButton* mOptionsButton = nullptr;
    QCheckBox* mNoInitialSpace = nullptr;
    QCheckBox* mNoEmptyElement = nullptr;
    QCheckBox* mCharHaveDlg = nullptr;
    QCheckBox* mNoConsecDlg = nullptr;
    QCheckBox* mCharPrecedeDlg = nullptr;
    QAction* mNextAction = nullptr;
    std::unique_ptr<OVProofreader> mProofreader;
    bool mKey = false;
    bool mCanFix = false;
    bool mHasError = false;
    bool mCanNext = false;
};
