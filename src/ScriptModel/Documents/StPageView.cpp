/*
 * Switches a continuous text to page view and back. mSwitched implies a non-null text, which must
 * outlive this object.
 */
#include "StPageView.h"

#include "OVMultiPageText.h"

StPageView::StPageView(OVMultiPageText* text) : mText(text), mSwitched(false)
{
    if (mText && !mText->IsPageView()) {
        mText->SetPageView();
        mSwitched = true;
    }
}

StPageView::~StPageView()
{
    if (!mSwitched)
        return;
    mText->SetContinuousView();
    mText->Refresh();
}
