#pragma once

#include <QWidget>

#include <memory>

class OMDocumentMarginsPage;
class OMMarginsStepperController;
class OVMultiPageText;
class QComboBox;

// The Margins tab: top, bottom, header and footer steppers and the paper
// pop-up.
class OMPageLayoutMarginsController : public QWidget
{
public:
    explicit OMPageLayoutMarginsController(QWidget* parent = nullptr);
    ~OMPageLayoutMarginsController() override;

    // The steppers from the text's margins; the pop-up lists the papers in
    // order and selects the text's (none when the list lacks it).
    void SetQuireText(OVMultiPageText* text);
    // Top, bottom, header, footer, then the paper pop-up.
    void SetTabOrder();
    void Save();

    OMMarginsStepperController* GetTopStepper() const { return mTop; }
    OMMarginsStepperController* GetBottomStepper() const { return mBottom; }
    OMMarginsStepperController* GetHeaderStepper() const { return mHeader; }
    OMMarginsStepperController* GetFooterStepper() const { return mFooter; }
    QComboBox* GetPaperPopUp() const { return mPaper; }

private:
    OMMarginsStepperController* mTop;
    OMMarginsStepperController* mBottom;
    OMMarginsStepperController* mHeader;
    OMMarginsStepperController* mFooter;
    QComboBox* mPaper;
    std::unique_ptr<OMDocumentMarginsPage> mMarginsPage;
};
