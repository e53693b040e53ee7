#include "OMQuireTextViewController.h"

#include "OMQuireTextPP.h"
#include "OMScriptDisplay.h"
#include "OVQuireText.h"
#include "OVSPText.h"

#include <QVBoxLayout>

namespace {

OMQuireTextView::PaneMaker PaneMakerFor(const std::shared_ptr<OVQuireText>& text)
{
    if (!std::dynamic_pointer_cast<OVSPText>(text))
        return {};
    return [](OMQuireTextView& view) -> std::unique_ptr<OMQuireTextPP> {
        return std::make_unique<OMScriptDisplay>(&view);
    };
}

} // namespace

OMQuireTextViewController::OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                                                     QWidget* parent)
    : OMQuireTextViewController(text, PaneMakerFor(text), parent)
{}

OMQuireTextViewController::OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                                                     const OMQuireTextView::PaneMaker& makePane,
                                                     QWidget* parent)
    : QWidget(parent), mTextView(new OMQuireTextView(makePane, this)), mText(text)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTextView);
    // Focusing the pane's widget focuses its editing view.
    setFocusProxy(mTextView);
    if (text)
        mTextView->SetText(std::weak_ptr<OVTextInterface>(text));
}

// The editing view, a child, leaves the text as it goes.
OMQuireTextViewController::~OMQuireTextViewController() = default;

OMQuireTextPP* OMQuireTextViewController::GetDisplayPane() const
{
    return &mTextView->GetDisplayPane();
}

void OMQuireTextViewController::ShowHideRuler(bool show)
{
    mRulerShown = show;
}
