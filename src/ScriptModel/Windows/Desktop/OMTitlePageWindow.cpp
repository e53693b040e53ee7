#include "OMTitlePageWindow.h"

#include "OMRTView.h"
#include "OMRTViewController.h"
#include "OMSPDocument.h"
#include "OMWindowActivationWatcher.h"
#include "OVRTText.h"
#include "OVSPDocument.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The title page's top-level widget. The document lets the window go once
// the close has been handled: the window cannot be deleted inside its own
// close event.
class TitlePageController : public QWidget
{
public:
    explicit TitlePageController(OMSPDocument& document) : mDocument(document)
    {
        setWindowTitle(QStringLiteral("Title Page"));
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        OMSPDocument* document = &mDocument;
        QPointer<QWidget> self(this);
        // The widget dies with the document: once it is gone, so is the
        // document, and nothing is asked of it.
        QTimer::singleShot(0, qApp, [document, self] {
            if (self && document->GetTitlePageWindow() &&
                document->GetTitlePageWindow()->GetController() == self)
                document->ResetTitlePage();
        });
    }

private:
    OMSPDocument& mDocument;
};

} // namespace

OMTitlePageWindow::OMTitlePageWindow(OMSPDocument& document)
    : OMSinglePanelWindow(new TitlePageController(document), &document),
      mController(GetController())
{
    auto* layout = new QVBoxLayout(mController.get());
    layout->setContentsMargins(0, 0, 0, 0);
    OVSPDocument* script = document.GetQuireDocument();
    auto* viewController =
        new OMRTViewController(script ? script->GetTitlePageShared() : nullptr, mController.get());
    layout->addWidget(viewController);
    SetPanel(new OMRTView(viewController));
    mController->resize(640, 720);
    mActivation = new OMWindowActivationWatcher(*this);
}

OMTitlePageWindow::~OMTitlePageWindow()
{
    delete mActivation;
    // The pane goes while the widget that holds its view is still there.
    SetPanel(nullptr);
}

void OMTitlePageWindow::Show()
{
    OMSinglePanelWindow::Show();
    if (QWidget* window = GetNSWindow()) {
        window->raise();
        window->activateWindow();
    }
}
