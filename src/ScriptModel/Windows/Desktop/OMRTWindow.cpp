/*
 * Builds a rich-text document's window from a controller widget, a view controller laid out inside
 * it and a panel over that. The constructor sets the panel before it installs spell checking,
 * because the checker is attached to the panel's text pane. The destructor undoes these steps in
 * reverse while the controller still exists.
 */
#include "OMRTWindow.h"

#include "OMQuireTextPP.h"
#include "OMRTDocument.h"
#include "OMRTView.h"
#include "OMRTViewController.h"
#include "OMRTWindowController.h"
#include "OVAutoSpellChecker.h"
#include "OVIgnoreUncapPolicy.h"
#include "OVQuireTextSpellMgr.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "TemplateTextColors.h"

#include <QVBoxLayout>

// The controller is created for the base class and fetched back through GetController, and from
// then on mController owns it.
OMRTWindow::OMRTWindow(OMRTDocument* document)
    : OMSinglePanelWindow(new OMRTWindowController(document), document),
      mController(static_cast<OMRTWindowController*>(GetController()))
{
    mController->SetDocumentWindow(this);
    auto* layout = new QVBoxLayout(mController.get());
    layout->setContentsMargins(0, 0, 0, 0);
    OVRTDocument* rtDocument = GetRTDocument();
    auto* viewController = new OMRTViewController(
        rtDocument ? rtDocument->GetRTTextShared() : nullptr, mController.get());
    layout->addWidget(viewController);
    SetPanel(new OMRTView(viewController));
    mController->resize(640, 720);
    InstallSpellChecking();
}

OMRTWindow::~OMRTWindow()
{
    if (OMTextView* panel = GetPanel())
        if (OMQuireTextPP* pane = panel->GetTextPane())
            pane->SetAutoSpellChecker(nullptr);
    // The pane goes while the widget that holds its view is still there.
    SetPanel(nullptr);
    // The controller is destroyed only after this body ends, so its pointer back to the window is
    // cleared first.
    mController->SetDocumentWindow(nullptr);
}

void OMRTWindow::InstallSpellChecking()
{
    OVRTDocument* document = GetRTDocument();
    OMTextView* panel = GetPanel();
    OMQuireTextPP* pane = panel ? panel->GetTextPane() : nullptr;
    // Without a document or a pane the window still opens, just with no spell checking.
    if (!document || !pane)
        return;
    OVRTText* text = document->GetRTText();
    // The document and the pane's checker share this one manager.
    auto manager = std::make_shared<OVQuireTextSpellMgr>(text, new OVIgnoreUncapPolicy);
    document->SetSpellMgr(manager);
    pane->SetAutoSpellChecker(std::make_shared<OVAutoSpellChecker>(text, manager));
    RestoreSelection();
}

void OMRTWindow::FinishSetUp()
{
    OVRTDocument* document = GetRTDocument();
    if (document && document->GetRTText())
        ResetTemplateTextColors(*document->GetRTText(), document->IsNewDocument());
}

OVRTDocument* OMRTWindow::GetRTDocument() const
{
    // Gives null when the window's document is not an OMRTDocument, so callers test the result.
    auto* document = dynamic_cast<OMRTDocument*>(GetDocument());
    return document ? document->GetQuireDocument() : nullptr;
}
