/*
 * Lays out four margin steppers and a paper pop-up and fills them from a text. SetQuireText also
 * builds the margins page that reads the same controls, and Save goes through that page, so it has
 * an effect only after SetQuireText was given a text. Nothing reaches the text while the user
 * edits.
 */
#include "OMPageLayoutMarginsController.h"

#include "OMDocumentMarginsPage.h"
#include "OMMarginsStepperController.h"
#include "OMStringConversion.h"
#include "OVMultiPageText.h"
#include "PageSetupText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

OMPageLayoutMarginsController::OMPageLayoutMarginsController(QWidget* parent)
    : QWidget(parent), mTop(new OMMarginsStepperController(this)),
      mBottom(new OMMarginsStepperController(this)), mHeader(new OMMarginsStepperController(this)),
      mFooter(new OMMarginsStepperController(this)), mPaper(new QComboBox(this))
{
    mTop->setObjectName(QStringLiteral("topMarginsStepper"));
    mBottom->setObjectName(QStringLiteral("bottomMarginsStepper"));
    mHeader->setObjectName(QStringLiteral("headerMarginsStepper"));
    mFooter->setObjectName(QStringLiteral("footerMarginsStepper"));
    mPaper->setObjectName(QStringLiteral("paperTypePopUp"));

    auto* textMargins = new QGroupBox(PageSetupText("kPageLayoutTextMargins"), this);
    auto* textGrid = new QGridLayout(textMargins);
    textGrid->addWidget(new QLabel(PageSetupText("kPageLayoutTop"), textMargins), 0, 0);
    // Adding the stepper to the group's grid also makes it a child of the group box; the pointer
    // kept here stays good.
    textGrid->addWidget(mTop, 0, 1);
    textGrid->addWidget(new QLabel(PageSetupText("kPageLayoutBottom"), textMargins), 1, 0);
    textGrid->addWidget(mBottom, 1, 1);
    auto* headerFooter = new QGroupBox(PageSetupText("kPageLayoutHeaderFooterMargins"), this);
    auto* headerGrid = new QGridLayout(headerFooter);
    headerGrid->addWidget(new QLabel(PageSetupText("kPageLayoutHeader"), headerFooter), 0, 0);
    headerGrid->addWidget(mHeader, 0, 1);
    headerGrid->addWidget(new QLabel(PageSetupText("kPageLayoutFooter"), headerFooter), 1, 0);
    headerGrid->addWidget(mFooter, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textMargins);
    layout->addWidget(headerFooter);
    // Made without a parent; addLayout below hands it to the outer layout, which then owns it.
    auto* paperRow = new QGridLayout;
    paperRow->addWidget(new QLabel(PageSetupText("kPageLayoutPaper"), this), 0, 0);
    paperRow->addWidget(mPaper, 0, 1);
    layout->addLayout(paperRow);
    // Takes up the spare height, so the groups stay together at the top.
    layout->addStretch();
}

OMPageLayoutMarginsController::~OMPageLayoutMarginsController() = default;

void OMPageLayoutMarginsController::SetQuireText(OVMultiPageText* text)
{
    // Built even for a null text, replacing the page of an earlier text; Save checks for the text
    // itself.
    mMarginsPage = std::make_unique<OMDocumentMarginsPage>(
        text, OMDocumentMarginsPage::Controls{mTop, mBottom, mHeader, mFooter, mPaper});
    if (!text)
        return;
    const OVMultiPageData& pages = text->GetPageData();
    mBottom->SetPointsValue(pages.mBottomMargin);
    mTop->SetPointsValue(pages.mTopMargin);
    mFooter->SetPointsValue(pages.mFooterMargin);
    mHeader->SetPointsValue(pages.mHeaderMargin);
    // Without this a second call would list each paper twice.
    mPaper->clear();
    for (const OVPaperType& paper : OVMultiPageText::GetPaperList())
        mPaper->addItem(StdStringToQString(paper.type));
    // findText gives -1 for a name not in the list, which leaves the pop-up without a selection
    // and makes the page answer an empty paper name.
    mPaper->setCurrentIndex(mPaper->findText(StdStringToQString(text->GetPaperName())));
}

void OMPageLayoutMarginsController::SetTabOrder()
{
    // Each call puts the second widget right after the first, so the pairs have to be set in chain
    // order.
    setTabOrder(mTop, mBottom);
    setTabOrder(mBottom, mHeader);
    setTabOrder(mHeader, mFooter);
    setTabOrder(mFooter, mPaper);
}

void OMPageLayoutMarginsController::Save()
{
    // There is no page until SetQuireText has run.
    if (mMarginsPage && mMarginsPage->GetText())
        mMarginsPage->Save();
}
