#pragma once

#include "OMDocumentWindow.h"

class OMTextView;
class OVRuler;

// A document window with exactly one text pane: the rich-text window and the
// title-page window. The subclass makes the pane and hands it over.
class OMSinglePanelWindow : public OMDocumentWindow
{
public:
    OMSinglePanelWindow(QWidget* controller, OMDocument* document);
    // Deletes the pane.
    ~OMSinglePanelWindow() override;

    OVDisplayPane* GetDisplayPane() override;
    OVTextDisplay* GetTextDisplay() override;
    OMView* GetTextView() override;
    OVMultiPageText* GetMultiPageText() override;
    std::shared_ptr<OVMultiPageText> GetQuireText() override;
    // The pane shows a rich text.
    bool IsRichTextWindow() const override;
    // The pane's ruler; null without a pane.
    virtual OVRuler* GetRuler();
    virtual void ShowRuler(bool show);

    // The pane re-selects the text's selection and is activated.
    void RestoreSelection();
    OMTextView* GetPanel() const { return mTextView; }

protected:
    // Takes the pane; one held before is deleted.
    void SetPanel(OMTextView* textView);

private:
    OMTextView* mTextView = nullptr;
};
