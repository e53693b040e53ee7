/*
 * Ties the margins page to four steppers and a paper pop-up, handed over once as a bundle of
 * pointers and read through the overridden getters.
 */
#pragma once

#include "OVDocumentMarginsPage.h"

class OMMarginsStepperController;
class QComboBox;

// The margins tab's values as its controls hold them.
class OMDocumentMarginsPage : public OVDocumentMarginsPage
{
public:
    // The pointers are borrowed and the getters use them unchecked, so fill in all five and keep
    // the controls alive as long as the page.
    struct Controls
    {
        OMMarginsStepperController* mTop = nullptr;
        OMMarginsStepperController* mBottom = nullptr;
        OMMarginsStepperController* mHeader = nullptr;
        OMMarginsStepperController* mFooter = nullptr;
        QComboBox* mPaper = nullptr;
    };

    OMDocumentMarginsPage(OVMultiPageText* text, const Controls& controls);
    ~OMDocumentMarginsPage() override;

    std::int32_t GetTopMargin() override;
    std::int32_t GetBottomMargin() override;
    std::int32_t GetHeaderMargin() override;
    std::int32_t GetFooterMargin() override;
    // Empty while the pop-up has no selection.
    std::string GetPaperName() override;

private:
    Controls mControls;
};
