#pragma once

#include "OVPrintCardsDialog.h"

#include <QDialog>

#include <vector>

class OMDocumentWindow;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

// The print-cards sheet on a script window: the card layout, card size,
// cards across and down, selected cards only, frame and grey background,
// and the printer adjustment of the three-cards layout. Print prints the
// cards through the print dialog; the sheet deletes itself once closed.
class OMPrintCardsDialog : public QDialog, public OVPrintCardsDialog
{
public:
    // Opens the sheet on the window for the scenes.
    static OMPrintCardsDialog* Open(OMDocumentWindow& window, const std::vector<int>& scenes,
                                    bool showScriptText);

    OMPrintCardsDialog(OMDocumentWindow& window, const std::vector<int>& scenes,
                       bool showScriptText);
    ~OMPrintCardsDialog() override;

    bool IsFrameCards() override;
    bool IsShadeBackground() override;
    bool IsPrintSelected() override;
    bool IsLargeCard() override;
    void SetLayout(int layout) override { mLayout = layout; }
    int GetLayout() const override { return mLayout; }
    void SetOneCardOption(bool /*on*/) override {}
    double GetVerticalAdjustment() override { return mVerticalAdjustment; }
    double GetHorizontalAdjustment() override { return mHorizontalAdjustment; }
    int GetCardsAcross() override;
    int GetCardsDown() override;
    void EnableCardSize(bool enable) override;
    void EnableCardsAcross(bool enable) override;
    void EnableCardsDown(bool enable) override;
    void EnableFrameCards(bool enable) override;
    void EnableShadeBackground(bool enable) override;
    void SetCardsAcrossTitle(const std::string& title) override;
    void SetCardsDownTitle(const std::string& title) override;
    bool IsThreeUpLayout() override;

    // ---- actions ----
    // The controls of the layout with that tag; other tags do nothing.
    void SelectLayoutChoice(int tag);
    // The adjustment dialog; its values are taken when it is confirmed.
    void LoadPrintCardAdjustment();
    // Closes the sheet and prints the cards with a new print record.
    void Ok();
    void Cancel();

    bool ShowsScriptText() const { return mShowScriptText; }
    const std::vector<int>& GetSelectedScenes() const { return mSelectedScenes; }

    // ---- the controls ----
    QButtonGroup* GetLayoutChoice() const { return mLayoutChoice; }
    QComboBox* GetCardSize() const { return mCardSize; }
    QComboBox* GetCardsAcrossPopUp() const { return mCardsAcrossPopUp; }
    QComboBox* GetCardsDownPopUp() const { return mCardsDownPopUp; }
    QCheckBox* GetPrintSelectedCheck() const { return mPrintSelectedCheck; }
    QCheckBox* GetFrameCardCheck() const { return mFrameCardCheck; }
    QCheckBox* GetPaintGreyBackGround() const { return mPaintGreyBackGround; }
    QPushButton* GetPrinterAdjustment() const { return mPrinterAdjustment; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    void PrintCards();
    void CloseSheet();

    int mLayout = 0;
    double mHorizontalAdjustment = 0.0;
    double mVerticalAdjustment = 0.0;
    OMDocumentWindow* mWindow;
    std::vector<int> mSelectedScenes;
    bool mShowScriptText;

    QButtonGroup* mLayoutChoice;
    QComboBox* mCardSize;
    QComboBox* mCardsAcrossPopUp;
    QComboBox* mCardsDownPopUp;
    QCheckBox* mPrintSelectedCheck;
    QCheckBox* mFrameCardCheck;
    QCheckBox* mPaintGreyBackGround;
    QPushButton* mPrinterAdjustment;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
