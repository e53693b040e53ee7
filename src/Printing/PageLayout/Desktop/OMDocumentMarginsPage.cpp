/*
 * Reads margins and paper name from the controls at each call and caches nothing, so a save sees
 * the latest edit. The margins are whole points, and a number typed but not yet taken by its
 * stepper counts as well.
 */
#include "OMDocumentMarginsPage.h"

#include "OMMarginsStepperController.h"
#include "OMStringConversion.h"

#include <QComboBox>

OMDocumentMarginsPage::OMDocumentMarginsPage(OVMultiPageText* text, const Controls& controls)
    : OVDocumentMarginsPage(text), mControls(controls)
{}

OMDocumentMarginsPage::~OMDocumentMarginsPage() = default;

std::int32_t OMDocumentMarginsPage::GetTopMargin()
{
    return mControls.mTop->PointsValue();
}

std::int32_t OMDocumentMarginsPage::GetBottomMargin()
{
    return mControls.mBottom->PointsValue();
}

std::int32_t OMDocumentMarginsPage::GetHeaderMargin()
{
    return mControls.mHeader->PointsValue();
}

std::int32_t OMDocumentMarginsPage::GetFooterMargin()
{
    return mControls.mFooter->PointsValue();
}

std::string OMDocumentMarginsPage::GetPaperName()
{
    // Qt's index is -1 without a selection.
    if (mControls.mPaper->currentIndex() < 0)
        return std::string();
    return QStringToStdString(mControls.mPaper->currentText());
}
