#pragma once

#include "OVDocOptionsDataTransfer.h"

#include <QWidget>

class OVQuireText;
class QCheckBox;
class QComboBox;

// The Options tab: smart quotes, line spacing and, for a script, breaking
// dialogue and action at sentences.
class OMPageLayoutOptionsController : public QWidget
{
public:
    explicit OMPageLayoutOptionsController(QWidget* parent = nullptr);
    ~OMPageLayoutOptionsController() override;

    void SetupWithText(OVQuireText* text);
    void Save();

    QComboBox* GetLineSpacingPopUp() const { return mLineSpacing; }
    QCheckBox* GetSmartQuotesCheckBox() const { return mSmartQuotes; }
    QCheckBox* GetDialogueBreakCheckBox() const { return mDialogueBreak; }

private:
    QComboBox* mLineSpacing;
    QCheckBox* mSmartQuotes;
    QCheckBox* mDialogueBreak;
    OVDocOptionsDataTransfer mOptions;
};
