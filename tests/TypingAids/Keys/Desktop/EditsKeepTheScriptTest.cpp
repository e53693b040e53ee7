#include "OMNavigationKeyHandlerFactory.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "OVUndoMgr.h"
#include "PlatformDocumentTestSupport.h"
#include "TextViewTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A writer deleting in the real script window: the script is typed and
// edited through the focused text view with the program's keys, and what
// the window shows is what the saved file holds.
class EditsKeepTheScript : public DocumentWindowTest
{
protected:
    using Paragraphs = std::vector<std::pair<int, std::string>>;

    EditsKeepTheScript()
    {
        OVScriptPaneKeyHandlerFactoryMaker::Install(
            [] { return new OMNavigationKeyHandlerFactory; });
    }
    ~EditsKeepTheScript() override { OVScriptPaneKeyHandlerFactoryMaker::Remove(); }

    void OpenNewScript()
    {
        OMNSDocument& host = NewScript(true);
        mHost = &host;
        mText = Script(host).GetQuireDocument()->GetSPText();
        ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        mView = dynamic_cast<OMTextView&>(*Window(host).GetPane(1))
                    .GetTextController()
                    ->GetQuireTextView();
        mView->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->hasFocus(); }));
    }

    void Type(const char* text) { TypeKeys(mView, QString::fromUtf8(text)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(mView, key, modifiers);
    }
    // As a click and a drag would select.
    void Select(std::int32_t start, std::int32_t end)
    {
        mView->GetDisplayPane().SetSelection(OVRangeSpec(start, end), false);
    }

    // Each paragraph's element and text, the case of its element applied.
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

    // What the window shows, and what the file saved from it holds.
    void ExpectShownAndSaved(const Paragraphs& expected)
    {
        EXPECT_EQ(Of(*mText), expected);
        Save(*Script(*mHost).GetQuireDocument(), "Edited.ovx");
        std::unique_ptr<OVSPDocument> reopened = Reopen("Edited.ovx");
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(Of(*reopened->GetSPText()), expected);
    }

    // A scene typed as a writer types it: heading, action, cue, speech.
    void TypeScene()
    {
        Type("int. house - day");
        Key(Qt::Key_Return);
        Type("Rain.");
        Key(Qt::Key_Return);
        Key(Qt::Key_Tab);
        Type("bob");
        Key(Qt::Key_Return);
        Type("Hi there.");
        ASSERT_EQ(Of(*mText), kScene);
    }

    const Paragraphs kScene{{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                            {OVElement::kActionType, "Rain."},
                            {OVElement::kCharacterType, "BOB"},
                            {OVElement::kDialogueType, "Hi there."}};
    OMNSDocument* mHost = nullptr;
    OVSPText* mText = nullptr;
    OMQuireTextView* mView = nullptr;
};

// Return after a speech opens an empty paragraph; BackSpace takes it away
// and the speech stays a speech, on screen and in the file.
TEST_F(EditsKeepTheScript, ReturnThenBackSpaceAfterASpeechKeepsTheSpeech)
{
    OpenNewScript();
    TypeScene();
    Key(Qt::Key_Return);
    ASSERT_EQ(Of(*mText).size(), kScene.size() + 1);
    Key(Qt::Key_Backspace);
    ExpectShownAndSaved(kScene);
    EXPECT_EQ(mText->GetSelection().mStart, mText->GetLength());
}

// Delete in an empty paragraph above a cue joins the cue to it: the cue
// stays a cue.
TEST_F(EditsKeepTheScript, DeleteInAnEmptyParagraphAboveACueKeepsTheCue)
{
    OpenNewScript();
    TypeScene();
    const std::int32_t actionEnd =
        static_cast<std::int32_t>(kScene[0].second.size() + 1 + kScene[1].second.size());
    Select(actionEnd, actionEnd);
    Key(Qt::Key_Return);
    ASSERT_EQ(Of(*mText).size(), kScene.size() + 1);
    Key(Qt::Key_Delete);
    ExpectShownAndSaved(kScene);
}

// A range from the scene heading up to the cue goes with BackSpace: the cue
// and the speech after it keep their elements; Undo gives the scene back.
TEST_F(EditsKeepTheScript, DeletingFromTheHeadingLeavesTheParagraphsAfterItTheirElements)
{
    OpenNewScript();
    TypeScene();
    const std::int32_t cue =
        static_cast<std::int32_t>(kScene[0].second.size() + 1 + kScene[1].second.size() + 1);
    Select(0, cue);
    Key(Qt::Key_Backspace);
    ExpectShownAndSaved({kScene[2], kScene[3]});
    mText->GetUndoMgr()->Undo();
    EXPECT_EQ(Of(*mText), kScene);
}
