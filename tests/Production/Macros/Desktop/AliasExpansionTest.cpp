/*
 * Types text into a real script window and checks when a macro's alias is replaced by the macro's
 * text. A typed delimiter ends a word; if the letters before it match an alias, the macro is
 * applied at once or, for a confirm alias, offered until the next key decides. Tests open a script
 * with OpenNewScript, set up a macro in its list, type, and compare the text split into typed
 * paragraphs. The macro parser and the user liaison are shared by the whole program, so the
 * fixture installs them before a script opens and puts them back afterwards.
 */
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMTextView.h"
#include "OMUserLiason.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVMacroHandler.h"
#include "OVMacroObject.h"
#include "OVMacroParser.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVUndoMgr.h"
#include "OVUserLiason.h"
#include "PlatformDocumentTestSupport.h"
#include "TextViewTestSupport.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using AliasParagraphs = std::vector<std::pair<int, std::string>>;

// A new script in the real script window, its first paragraph an empty
// Action, aliases expanded as the program installs them; everything is
// typed through the focused text view.
class AliasExpansionTest : public DocumentWindowTest
{
protected:
    // Expansion depends on the installed parser, and confirmations are shown by the liaison, so
    // both must be in place before the first key is typed.
    AliasExpansionTest()
    {
        OVMacroParser::Install();
        OVUserLiason::SetInstance(new OMUserLiason([] {}));
    }
    // Undoes the program-wide setup, so that tests of other fixtures in the same run do not expand
    // aliases.
    ~AliasExpansionTest() override
    {
        OVUserLiason::SetInstance(new OMUserLiason());
        OVMacroHandler::InstallMaker(nullptr);
    }

    // Can be called repeatedly in one test: the members then point to the newest script. The steps
    // are ordered, as the window has to be active before its view can take the focus, and the keys
    // go to that view.
    void OpenNewScript()
    {
        OMNSDocument& host = NewScript(true);
        mScript = Script(host).GetQuireDocument()->GetScript();
        mText = mScript->GetText();
        OMSPWindow& window = Window(host);
        ASSERT_TRUE(ShowActive(*window.GetNSWindow()));
        // The casts are to references, so a pane of another type throws here instead of leaving a
        // null view for later.
        mView =
            dynamic_cast<OMTextView&>(*window.GetPane(1)).GetTextController()->GetQuireTextView();
        mView->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->hasFocus(); }));
        mScript->SetElementType(OVElement::kActionType, OVRangeSpec(0, 0), true);
        // Comes last so that the setup leaves no undo steps behind and a test counts just its own.
        mText->GetUndoMgr()->Clear();
    }

    // The default macro list's "CUTTO" (CUT TO: as a Transition, then a
    // Scene Heading) with the alias and flags.
    OVMacroObject& CutTo(const std::string& alias, int flags)
    {
        // The macro is found by its position, and the name check reports a default list whose
        // order has changed.
        OVMacroObject& macro = mText->GetTextData().mMacroList.at(10);
        EXPECT_EQ(macro.GetName(), "CUTTO");
        macro.SetAliasText(alias);
        macro.SetAliasFlags(flags);
        return macro;
    }

    void Type(const std::string& text) { TypeKeys(mView, QString::fromLatin1(text.c_str())); }

    // Gives the text as pairs of element type and words, split at the returns. An expanded "ct "
    // reads "CUT TO:", a return and a space, which gives a Transition "CUT TO:" and a Scene
    // Heading " ".
    AliasParagraphs Paragraphs() const
    {
        AliasParagraphs paragraphs;
        const std::string all = mText->GetText(OVDocumentRangeSpec(), true, false);
        std::size_t start = 0;
        // The limit includes the text's length so that a closing return yields a last, empty
        // paragraph: for "a" and a return, the second round starts at 2, the length, and adds "".
        // An empty text gives one empty paragraph in the same way.
        while (start <= all.size()) {
            std::size_t end = all.find('\r', start);
            if (end == std::string::npos)
                end = all.size();
            // The type is asked for at the paragraph's first offset, which for an empty last
            // paragraph is the end of the text.
            paragraphs.emplace_back(mText->GetElementTypeAt(static_cast<std::int32_t>(start)),
                                    all.substr(start, end - start));
            if (end == all.size())
                break;
            start = end + 1;
        }
        return paragraphs;
    }

    OVScript* mScript = nullptr;
    OVSPText* mText = nullptr;
    OMQuireTextView* mView = nullptr;
};

// The typed delimiter is kept and moves behind the expansion, so it ends up in the Scene Heading
// that the macro opens.
TEST_F(AliasExpansionTest, AnAliasExpandsAtItsDelimiterOnly)
{
    constexpr int kSmart = OVMacroObject::kSmartReplace;
    constexpr int kMatchCase = OVMacroObject::kSmartReplace | OVMacroObject::kMatchCase;
    struct Case
    {
        int flags;
        std::string typed;
        AliasParagraphs expected;
    };
    const auto cut = [](const std::string& after) {
        return AliasParagraphs{{OVElement::kTransitionType, "CUT TO:"},
                               {OVElement::kSceneHeadingType, after}};
    };
    // "CT " expands unless case has to match. "act " must stay although it ends in "ct", since the
    // whole word is compared, and " . " has delimiters with no word before them.
    const std::vector<Case> cases{
        {kSmart, "ct ", cut(" ")},
        {kSmart, "CT ", cut(" ")},
        {kMatchCase, "ct ", cut(" ")},
        {kMatchCase, "CT ", {{OVElement::kActionType, "CT "}}},
        {kSmart, "ct!", cut("!")},
        {kSmart, "ct,", cut(",")},
        {kSmart, "ct.", cut(".")},
        {kSmart, "ct;", cut(";")},
        {kSmart, "ct?", cut("?")},
        // Not a delimiter, not the whole word, no word at all.
        {kSmart, "ct-", {{OVElement::kActionType, "ct-"}}},
        {kSmart, "act ", {{OVElement::kActionType, "act "}}},
        {kSmart, " . ", {{OVElement::kActionType, " . "}}},
    };
    for (const Case& test : cases) {
        // An expansion changes both the text and its element types, so each case gets a script of
        // its own.
        OpenNewScript();
        CutTo("ct", test.flags);
        Type(test.typed);
        EXPECT_EQ(Paragraphs(), test.expected) << test.typed << " " << test.flags;
        // The caret follows what was typed.
        EXPECT_EQ(mText->GetSelection().mStart, mText->GetTextLength()) << test.typed;
    }
}

TEST_F(AliasExpansionTest, TheFirstMacroInListOrderWithTheAliasWins)
{
    // CUTTO stands at 10 and the second macro at 12; the aliases "ct" and "CT" differ only in
    // case, which a smart alias ignores.
    OpenNewScript();
    CutTo("ct", OVMacroObject::kSmartReplace);
    // "FADEOUT" comes after it in the list, with the same alias.
    mText->GetTextData().mMacroList.at(12).SetAliasText("CT");
    Type("ct ");
    EXPECT_EQ(Paragraphs().front(),
              std::make_pair(int(OVElement::kTransitionType), std::string("CUT TO:")));
}

// The word runs back from the caret to the nearest break, whatever follows: offset 2 in "actor"
// gives "ac", and offset 6, just after the space, gives nothing.
TEST_F(AliasExpansionTest, OnlyTheLettersBeforeTheCaretAreTheWord)
{
    OpenNewScript();
    mText->ReplaceText("actor ct", OVRangeSpec(0, 0), false, false);
    const OVMacroParser& parser = OVMacroParser::GetInstance();
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {0, ""}, {2, "ac"}, {5, "actor"}, {6, ""}, {8, "ct"}};
    for (const auto& [offset, word] : cases)
        EXPECT_EQ(parser.GetWordBeforeCaret(*mText, offset), word) << offset;
}

// A confirm alias leaves the typed text alone and becomes pending. The same alias is typed twice,
// first to be passed over and then to be accepted.
TEST_F(AliasExpansionTest, AConfirmAliasWaitsAndReturnAppliesItAsOneUndoStep)
{
    OpenNewScript();
    OVMacroObject hello;
    hello.SetName("Hello");
    hello.SetText("Hello there");
    hello.SetAliasText("hi");
    hello.SetAliasFlags(OVMacroObject::kConfirm);
    mText->GetTextData().mMacroList.insert(mText->GetTextData().mMacroList.begin(), hello);
    auto* liaison = dynamic_cast<OMUserLiason*>(OVUserLiason::Instance());
    ASSERT_NE(liaison, nullptr);

    Type("hi ");
    EXPECT_EQ(Paragraphs(), (AliasParagraphs{{OVElement::kActionType, "hi "}}));
    EXPECT_TRUE(mText->IsMacroPending());
    // The range covers "hi" without the space typed after it, which is why the space is still
    // there once the macro is applied.
    EXPECT_EQ(mText->GetPendingMacroRange(), OVGenericRange<int>(0, 2));
    ASSERT_NE(liaison->GetConfirmation(), nullptr);
    // The confirmation shows the text that would be inserted, not the macro's name or alias.
    EXPECT_EQ(liaison->GetConfirmation()->text(), "Hello there");

    // Any other key passes it over.
    Type("x");
    EXPECT_FALSE(mText->IsMacroPending());
    EXPECT_EQ(liaison->GetConfirmation(), nullptr);
    EXPECT_EQ(Paragraphs(), (AliasParagraphs{{OVElement::kActionType, "hi x"}}));

    // Return takes it.
    Type(" hi ");
    ASSERT_TRUE(mText->IsMacroPending());
    OVUndoMgr& undo = *mText->GetUndoMgr();
    // Counted after the typing, so the one extra step can come only from accepting the macro.
    const int steps = undo.GetUndoCount();
    QTest::keyClick(mView, Qt::Key_Return);
    // Return is used up by the confirmation: the text stays a single Action paragraph.
    EXPECT_EQ(Paragraphs(), (AliasParagraphs{{OVElement::kActionType, "hi x Hello there "}}));
    EXPECT_FALSE(mText->IsMacroPending());
    EXPECT_EQ(liaison->GetConfirmation(), nullptr);
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    // One undo must bring back the typed "hi" exactly, so removing the alias and inserting the
    // text may not be separate steps.
    undo.Undo();
    EXPECT_EQ(Paragraphs(), (AliasParagraphs{{OVElement::kActionType, "hi x hi "}}));
}
