#pragma once

#include "OMWindowController.h"
#include "OVColor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class OMQuireTextView;
class OVFontDesc;
class OVQuireText;
class QCheckBox;
class QComboBox;
class QPushButton;

// The program's font dialog: family, size and colour pop-ups, twelve style
// boxes and a live sample. It edits the caller's description in place while
// it is open (every change takes the controls into it); the caller uses the
// description only when DoFontDialog answers true. The classic-styles mode
// offers only the styles up to 64.
class OMFontDialog : public OMWindowController
{
public:
    // The description is the caller's and must outlive the dialog; the
    // dialog is window-modal over the parent, application-modal without one.
    OMFontDialog(OVFontDesc* description, bool classicStylesOnly, QWidget* parent = nullptr);
    ~OMFontDialog() override;

    // Runs the dialog; true for OK, which leaves the chosen family, size,
    // whole style and text colour valid in the description.
    bool DoFontDialog();
    void Ok();
    void Cancel();

    QComboBox* GetFontPopup() const { return mFontPopup; }
    QComboBox* GetSizePopup() const { return mSizePopup; }
    QComboBox* GetColorPopup() const { return mColorPopup; }
    // The box of a tag from 1 to 12; null for any other tag.
    QCheckBox* GetStyleBox(int tag) const;
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    OMQuireTextView* GetSampleView() const { return mSampleView; }
    OVQuireText* GetSampleText() const { return mSampleText.get(); }

    // Test seams. While a runner is set, DoFontDialog shows the dialog
    // without a modal loop and hands it to the runner, which acts as the
    // user would. The colour panel answer: true with the picked colour.
    using Runner = std::function<void(OMFontDialog&)>;
    static void SetRunnerForTests(Runner runner);
    using ColorPanel = std::function<bool(const OVColor& current, OVColor& picked)>;
    static void SetColorPanelForTests(ColorPanel panel);

private:
    void BuildFontMenu();
    void BuildSizeMenu();
    void BuildColorMenu();
    void FontDescToScreen();
    void ScreenToFontDesc();
    void SetStyleToCheckBox();
    std::int32_t GetStyleFromCheckBox() const;
    void DisableNonClassicStyles();
    // The action of every control: "Other..." first asks for its value.
    void UpdateSampleText(QComboBox* sender);
    void ShowOptionWindow(QComboBox* sender);
    OVColor GetColorFromPopUp(const std::string& name) const;

    OVFontDesc* mFontDescription;
    bool mClassicStylesOnly;
    // The colour the colour panel holds; the description's at first.
    OVColor mWellColor;
    QComboBox* mFontPopup;
    QComboBox* mSizePopup;
    QComboBox* mColorPopup;
    std::vector<QCheckBox*> mStyleBoxes;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
    std::shared_ptr<OVQuireText> mSampleText;
    OMQuireTextView* mSampleView;
};
