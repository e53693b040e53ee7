#include "OMThesaurusQuireTextController.h"

#include "OMThesaurusQuireText.h"
#include "OVQuireText.h"
#include "OVTextInterface.h"

#include <QVBoxLayout>

OMThesaurusQuireTextController::OMThesaurusQuireTextController(
    const std::shared_ptr<OVQuireText>& text, OMThesaurusDialogController& window, QWidget* parent)
    : QWidget(parent), mTextView(new OMThesaurusQuireText(window, this))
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
