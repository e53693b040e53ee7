#pragma once

#include "GeneratedScreenplay.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScriptView.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVTextPosition.h"
#include "ScriptViewTestSupport.h"

#include <QApplication>
#include <QSize>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

// A long generated screenplay in page view, in a script view filling a
// window, the view focused so that its caret shows and keys reach it.
class LongScriptViewTest : public ScriptViewTest
{
protected:
    // A window size left empty keeps the window's own.
    void OpenLongScript(int scenes, QSize windowSize = {})
    {
        SetParagraphs(*mDocument->SP().GetScript(), GeneratedScreenplay(scenes));
        Text().SetPageView();
        mPages = Text().GetPageCount(true);
        auto* layout = new QVBoxLayout(&mWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        mController = new OMQuireTextViewController(mDocument->TextPtr());
        layout->addWidget(mController);
        mPane = std::make_unique<OMScriptView>(mController, mDocument.get());
        mView = mController->GetQuireTextView();
        if (windowSize.isValid())
            mWindow.resize(windowSize);
        ASSERT_TRUE(ShowActive(mWindow));
        mView->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->hasFocus(); }));
        Settle();
    }
    void TearDown() override
    {
        mPane.reset();
        ScriptViewTest::TearDown();
    }

    OVSPText& Text() const { return mDocument->Text(); }

    // The caret in the middle of the page, in the middle of the view: keys
    // typed there do not scroll.
    void CaretInTheMiddleOfPage(std::int32_t page)
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        const std::int32_t offset = (range.mStart + range.mEnd) / 2;
        mPane->GetTextPane()->SetSelection(OVRangeSpec(offset), true);
        const OVGenericRect<int> caret = Text().GetCaretRect(false, true, OVTextPosition(offset));
        mPane->GetTextPane()->ScrollToCoordinate(true, std::max(caret.mY - mView->height() / 2, 0));
        Settle();
    }

    // Every paint and posted event done.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    std::int32_t mPages = 0;
    QWidget mWindow;
    std::unique_ptr<OMScriptView> mPane;
    OMQuireTextViewController* mController = nullptr;
    OMQuireTextView* mView = nullptr;
};
