#include "OMDocumentController.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScribefillWindow.h"
#include "OMTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "OVUndoMgr.h"
#include "PlatformDocumentTestSupport.h"
#include "TextViewTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A writer's keys over a selection in the real script window, with
// Scribefill and the script pane's keys installed as the program installs
// them: the key removes what is selected, as DeleteText of the same range
// does, and what is typed is what the paragraph holds.
class SelectionKeys : public DocumentWindowTest
{
protected:
    using Paragraphs = std::vector<std::pair<int, std::string>>;

    SelectionKeys()
    {
        OVScriptPaneKeyHandlerFactoryMaker::Install();
        OMScribefillWindow::Install();
        OVScribefillMgr::Install();
        OVScribefillMgr::GetInstalledMgr()->Startup();
    }
    ~SelectionKeys() override
    {
        OVScribefillMgr::Remove();
        OVScribefillWindow::SetMaker(nullptr);
        OVScriptPaneKeyHandlerFactoryMaker::Remove();
    }

    void OpenNewScript()
    {
        OMNSDocument& host = NewScript(true);
        mText = Script(host).GetQuireDocument()->GetSPText();
        mScript = Script(host).GetQuireDocument()->GetScript();
        ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        mView = dynamic_cast<OMTextView&>(*Window(host).GetPane(1))
                    .GetTextController()
                    ->GetQuireTextView();
        mView->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->hasFocus(); }));
    }

    void CloseScripts()
    {
        OVScribefillMgr::GetInstalledMgr()->Dismiss();
        OMDocumentController::DeleteInstance();
        OMDocumentController::SetInstance(new OMDocumentController);
        QApplication::processEvents();
        mText = nullptr;
        mView = nullptr;
    }

    void Type(const char* text) { TypeKeys(mView, QString::fromUtf8(text)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(mView, key, modifiers);
    }

    static Paragraphs Of(OVSPText& text)
    {
        Paragraphs paragraphs;
        const std::string all = text.GetText(OVDocumentRangeSpec(), true, false);
        std::size_t start = 0;
        while (start <= all.size()) {
            std::size_t end = all.find('\r', start);
            if (end == std::string::npos)
                end = all.size();
            paragraphs.emplace_back(text.GetElementTypeAt(static_cast<std::int32_t>(start)),
                                    all.substr(start, end - start));
            if (end == all.size())
                break;
            start = end + 1;
        }
        return paragraphs;
    }

    // The script put in the window's text, each paragraph given its
    // element, with no history left.
    void FillScript()
    {
        std::string all;
        for (const auto& [type, text] : kScript)
            all += (all.empty() ? "" : "\r") + text;
        mText->ReplaceText(all, OVDocumentRangeSpec(), false, true);
        std::int32_t offset = 0;
        for (const auto& [type, text] : kScript) {
            mScript->SetElementType(type, OVRangeSpec(offset, offset), true);
            offset += static_cast<std::int32_t>(text.size()) + 1;
        }
        mText->GetUndoMgr()->Clear();
        ASSERT_EQ(Of(*mText), kScript);
    }

    const Paragraphs kScript{{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                             {OVElement::kActionType, "Rain."},
                             {OVElement::kCharacterType, "ANNA"},
                             {OVElement::kParentheticalType, "(softly)"},
                             {OVElement::kDialogueType, "Hello there, how are you."}};
    OVSPText* mText = nullptr;
    OVScript* mScript = nullptr;
    OMQuireTextView* mView = nullptr;
};

// From the start of a cue or a wrylie into the speech, selected by a drag
// or by Shift and the arrows: BackSpace and Delete take every selected
// character, the paragraph left takes the speech's element (the first was
// emptied to its start), and one Undo gives the script back.
TEST_F(SelectionKeys, BackSpaceAndDeleteTakeTheWholeSelectionFromACueOrWrylieStart)
{
    const auto start = [this](int paragraph) {
        std::int32_t offset = 0;
        for (int each = 0; each < paragraph; ++each)
            offset += static_cast<std::int32_t>(kScript[each].second.size()) + 1;
        return offset;
    };
    struct Case
    {
        const char* mName;
        int mFrom;
        bool mByArrows;
        Qt::Key mKey;
    };
    const Case cases[] = {
        {"cue, dragged, BackSpace", 2, false, Qt::Key_Backspace},
        {"cue, dragged, Delete", 2, false, Qt::Key_Delete},
        {"cue, arrows, BackSpace", 2, true, Qt::Key_Backspace},
        {"wrylie, dragged, BackSpace", 3, false, Qt::Key_Backspace},
        {"wrylie, arrows, Delete", 3, true, Qt::Key_Delete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        OpenNewScript();
        FillScript();
        const std::int32_t from = start(c.mFrom);
        // Up to "ho" of "how".
        const std::int32_t to = start(4) + 15;
        if (c.mByArrows) {
            mView->GetDisplayPane().SetSelection(OVRangeSpec(from, from), false);
            for (std::int32_t step = from; step < to; ++step)
                Key(Qt::Key_Right, Qt::ShiftModifier);
        } else {
            mView->GetDisplayPane().SetSelection(OVRangeSpec(from, to), false);
        }
        ASSERT_EQ(mText->GetSelection(), (OVGenericRange<int>{from, to}));
        Key(c.mKey);
        Paragraphs expected(kScript.begin(), kScript.begin() + c.mFrom);
        expected.emplace_back(OVElement::kDialogueType, "w are you.");
        EXPECT_EQ(Of(*mText), expected);
        EXPECT_EQ(mText->GetSelection(), (OVGenericRange<int>{from, from}));
        mText->GetUndoMgr()->Undo();
        EXPECT_EQ(Of(*mText), kScript);
        CloseScripts();
    }
}

// A second extension typed into a cue keeps its opening parenthesis; the
// first still opens with "(" typed after the name, a blank put before it.
TEST_F(SelectionKeys, EveryParenthesisTypedInACueStays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"dee (v.o.) (cont'd)", "DEE (V.O.) (CONT'D)"},
        {"dee (v.o.)", "DEE (V.O.)"},
        {"dee(o.s.) (cont'd)", "DEE (O.S.) (CONT'D)"},
    };
    for (const auto& [typed, cue] : cases) {
        SCOPED_TRACE(typed);
        OpenNewScript();
        Type("int. hall - day");
        Key(Qt::Key_Return);
        Key(Qt::Key_Tab);
        Type(typed);
        OVScribefillMgr::GetInstalledMgr()->EndSession(false);
        EXPECT_EQ(Of(*mText), (Paragraphs{{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                                          {OVElement::kCharacterType, cue}}));
        CloseScripts();
    }
}
