/*
 * Keeps the result text's wrap area in step with the widget's size. The constructor hands the text
 * to the view, and each resize then recomputes the wrap rectangle and redraws. The text is held
 * weakly, so the window's own pointer decides how long it lives.
 */
#include "OMThesaurusQuireTextController.h"

#include "OMThesaurusQuireText.h"
#include "OVQuireText.h"
#include "OVTextInterface.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The margin around the text, and a page area taller than any result.
constexpr int kThesaurusTextInset = 4;
constexpr int kThesaurusTextHeight = 30000;

} // namespace

OMThesaurusQuireTextController::OMThesaurusQuireTextController(
    const std::shared_ptr<OVQuireText>& text, OMThesaurusDialogController& window, QWidget* parent)
    : QWidget(parent), mTextView(new OMThesaurusQuireText(window, this)), mText(text)
{
    mTextView->setObjectName(QStringLiteral("thesaurusTextView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTextView);
    setFocusProxy(mTextView);
    if (text)
        mTextView->SetText(std::weak_ptr<OVTextInterface>(text));
}

OMThesaurusQuireTextController::~OMThesaurusQuireTextController() = default;

void OMThesaurusQuireTextController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitTextToView();
}

void OMThesaurusQuireTextController::FitTextToView()
{
    const std::shared_ptr<OVQuireText> text = mText.lock();
    if (!text)
        return;
    // At a width of 300 the text wraps at 300 - 8 = 292. Below 12 the result would drop under 4,
    // so it is held there and cannot reach zero or go negative.
    const int wrapWidth = std::max(width() - 2 * kThesaurusTextInset, kThesaurusTextInset);
    text->SetWrapRect(OVGenericRect<int>(kThesaurusTextInset, kThesaurusTextInset, wrapWidth,
                                         kThesaurusTextHeight));
    text->Invalidate();
}
