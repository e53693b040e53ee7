#pragma once

#include <QDialog>

class OMPageLayoutColorsController;
class OMPageLayoutMarginsController;
class OMPageLayoutOptionsController;
class OVQuireDocument;
class QPushButton;
class QTabWidget;

// The Page Layout sheet: a window-modal dialog on the document's window with
// the Margins, Colours and Options tabs over the document's main text. OK
// saves the three tabs in that order and marks the document changed; Cancel
// leaves the text alone.
class OMPageLayoutWindowController : public QDialog
{
public:
    static constexpr const char* kObjectName = "PageLayoutSheet";

    // Opens the sheet for the document; it deletes itself when closed.
    static OMPageLayoutWindowController* DoPageLayoutSheet(OVQuireDocument& document);
    // Page Layout commands open the sheet from now on.
    static void Install();
    static void Remove();

    OMPageLayoutWindowController(OVQuireDocument& document, QWidget* parent);
    ~OMPageLayoutWindowController() override;

    OMPageLayoutMarginsController* GetMarginsController() const { return mMargins; }
    OMPageLayoutColorsController* GetColorsController() const { return mColors; }
    OMPageLayoutOptionsController* GetOptionsController() const { return mOptions; }
    QTabWidget* GetTabView() const { return mTabView; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

    // Cancel, or Escape: the colour dialog closes with the sheet.
    void reject() override;

private:
    void Ok();

    OVQuireDocument* mDocument;
    QTabWidget* mTabView;
    OMPageLayoutMarginsController* mMargins;
    OMPageLayoutColorsController* mColors;
    OMPageLayoutOptionsController* mOptions;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
