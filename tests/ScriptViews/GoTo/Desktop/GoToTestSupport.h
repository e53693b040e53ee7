#pragma once

// Shared by the Go To tests: a script window over a script document on the
// real engine, its script pane's controller and display, beeps counted and
// paragraphs whose starts are known.

#include "OMQuireTextPP.h"
#include "OMScriptViewController.h"
#include "OMScriptWindowController.h"
#include "OMTextView.h"
#include "OMUserLiason.h"
#include "OVParagraphRangeSpec.h"
#include "OVUserLiason.h"
#include "ScriptViewTestSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class GoToScriptWindowTest : public ScriptViewTest
{
protected:
    void SetUp() override
    {
        ScriptViewTest::SetUp();
        OVUserLiason::SetInstance(new OMUserLiason([this] { ++mBeeps; }));
        mController = std::make_unique<OMScriptWindowController>(mDocument.get());
        mWindow = std::make_unique<ScriptWindow>(*mController, *mDocument);
    }
    void TearDown() override
    {
        mWindow.reset();
        mController.reset();
        OVUserLiason::SetInstance(new OMUserLiason());
        ScriptViewTest::TearDown();
    }

    // The script's text becomes the paragraphs; their starts are kept.
    void Build(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        SetParagraphs(Script(), paragraphs);
        mStarts.clear();
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            mStarts.push_back(start);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
        Select(0, 0);
        mBeeps = 0;
    }

    OVScript& Script() const { return *mDocument->SP().GetScript(); }
    OVSPText& Text() const { return mDocument->Text(); }
    OMScriptViewController& PaneController() const
    {
        auto* pane = dynamic_cast<OMTextView*>(mWindow->GetTextView());
        return *dynamic_cast<OMScriptViewController*>(pane->GetTextController());
    }
    OMQuireTextPP& Display() const { return *PaneController().GetDisplayPane(); }
    void Select(std::int32_t start, std::int32_t end)
    {
        Display().SetSelection(OVRangeSpec(start, end), false);
    }
    OVGenericRange<int> Selection() const { return Display().GetSelection(); }
    // The paragraph's start, and its range with or without its return.
    std::int32_t Start(std::size_t paragraph) const { return mStarts.at(paragraph); }
    OVGenericRange<int> Paragraph(std::size_t paragraph, bool withReturn) const
    {
        return Text().GetRange(OVParagraphRangeSpec(
            withReturn ? OVParagraphRangeSpec::kWithReturn : OVParagraphRangeSpec::kWithoutReturn,
            OVRangeSpec(Start(paragraph), Start(paragraph))));
    }

    std::unique_ptr<OMScriptWindowController> mController;
    std::unique_ptr<ScriptWindow> mWindow;
    std::vector<std::int32_t> mStarts;
    int mBeeps = 0;
};
