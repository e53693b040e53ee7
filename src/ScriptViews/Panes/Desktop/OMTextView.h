#pragma once

#include "OMView.h"
#include "OVObserver.h"

#include <memory>

class OMDocument;
class OMQuireTextPP;
class OMQuireTextViewController;
class OVRuler;
class OVMultiPageText;

// A pane that shows a text in an editing view: the script text of a script
// window, or the one text of a rich-text or title-page window.
class OMTextView : public OMView, public OVObserver
{
public:
    // Takes the controller; the document may be null. Starts observing.
    OMTextView(OMQuireTextViewController* controller, OMDocument* document);
    // Takes back every registration.
    ~OMTextView() override;

    std::int16_t GetPanelType() const override;
    // The text pane's display-pane part; null without a pane.
    OVDisplayPane* GetDisplayPane() override;
    // The text pane draws itself again.
    void Refresh() override;
    // The editing view.
    QWidget* GetNativeView() const override;
    void ShowRuler(bool show) override;
    // The controller's ruler; null without a controller.
    OVRuler* GetRuler() const;
    bool IsActive() const override;

    // The editing view's pane; null without a controller.
    virtual OMQuireTextPP* GetTextPane() const;
    // "Switch Document Pane" activates the view.
    void Notify(const OVNotification& notification) override;
    virtual bool IsRichTextView() const = 0;
    // Observes "Scroll Position Changed" from the text and "Switch Document
    // Pane" from the display pane.
    virtual void StartObserving();

    // The text shown, when it is a paged text; null otherwise.
    OVMultiPageText* GetMultiPageText() const;
    std::shared_ptr<OVMultiPageText> GetQuireText() const;
    OMQuireTextViewController* GetTextController() const;
    OMDocument* GetDocument() const { return mDocument; }

private:
    OMDocument* mDocument;
};
