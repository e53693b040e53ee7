#include "OVCapitalizationChecker.h"

#include "OMCBundle.h"
#include "OVKeyEvent.h"
#include "OVTextNotifications.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class CapitalizingText : public OVQuireText
{
public:
    CapitalizingText() : OVQuireText(nullptr, nullptr) {}
    bool IsAutoCapitalizing() override { return true; }
};

// The abbreviations are a "Core" text: the string lists are read from the
// shipped resources, which the build tree keeps beside the built fonts. The
// lists are read once for the process, so the tests of this folder set the
// place before the first text is asked for.
class OVCapitalizationCheckerTest : public QuireTextTest
{
protected:
    static void SetUpTestSuite()
    {
        OMCBundle::SetMainBundlePath(std::string(ORVANE_BUILT_FONTS_DIR) + "/../resources");
        QuireTextTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        QuireTextTest::TearDownTestSuite();
        OMCBundle::SetMainBundlePath(std::string());
    }

    // One character key per byte; "<" and ">" are the Left and Right arrows.
    static void Type(OVQuireText& text, const std::string& keys)
    {
        for (const char c : keys) {
            const OVKey key = c == '<'    ? OVKey(OVKey::kFirstArrowKey + 2)
                              : c == '>'  ? OVKey(OVKey::kFirstArrowKey + 3)
                              : c == '\r' ? OVKey(OVKey::kEnterKey)
                                          : OVKey(static_cast<unsigned char>(c), 0);
            OVKeyEvent event(key);
            text.KeyDown(event);
        }
    }
};

TEST_F(OVCapitalizationCheckerTest, TheAbbreviationsAreTheDottedWordsOfTheCoreText)
{
    const std::vector<std::string>& words = OVCapitalizationChecker::GetAbbreviations();
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(words.front(), "Mr.");
    EXPECT_NE(std::find(words.begin(), words.end(), "e.g."), words.end());
    for (const std::string& word : words)
        EXPECT_EQ(word.back(), '.') << word;
}

TEST_F(OVCapitalizationCheckerTest, TypedSentencesStartWithACapitalUnlessAnAbbreviationEndsTheStop)
{
    const std::pair<std::string, std::string> cases[] = {
        {"hello world. this", "Hello world. This"},
        {"said Mr. smith", "Said Mr. smith"},
        {"said MR. smith", "Said MR. smith"},
        {"see e.g. this", "See e.g. this"},
        // Fewer than five characters in a row: too little to tell.
        {"hi. there", "Hi. there"},
        {"what? yes!  no", "What? Yes!  No"},
        {"wait... more", "Wait... more"},
        {"version 3.5 is", "Version 3.5 is"},
        {"one.\rtwo", "One.\rTwo"},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        CapitalizingText text;
        Type(text, typed);
        EXPECT_EQ(Text(text), expected);
    }
}

TEST_F(OVCapitalizationCheckerTest, MovingTheCaretBetweenKeysStartsTheCheckAfresh)
{
    CapitalizingText moved;
    Type(moved, "hello. <>t");
    EXPECT_EQ(Text(moved), "Hello. t");

    // The same keys at another place in the text.
    CapitalizingText elsewhere;
    Type(elsewhere, "hello. ");
    elsewhere.SetSelectionRange(OVRangeSpec(3), false);
    Type(elsewhere, "x");
    elsewhere.SetSelectionRange(OVRangeSpec(8), false);
    Type(elsewhere, "t");
    EXPECT_EQ(Text(elsewhere), "Helxlo. t");

    // A text that does not ask for it is left as typed.
    OVQuireText plain(nullptr, nullptr);
    Type(plain, "hello. t");
    EXPECT_EQ(Text(plain), "hello. t");
}

TEST_F(OVCapitalizationCheckerTest, TypedSentencesThenALongSelectionPostsOneChange)
{
    CapitalizingText text;
    Type(text, "said Mr. smith. then");
    EXPECT_EQ(Text(text), "Said Mr. smith. Then");

    SetText(text, std::string(10050, 'x'));
    text.SetSelectionRange(OVRangeSpec(0), false);
    NotificationRecorder recorder({kSelectionChangedNotification},
                                  static_cast<OVTextInterface*>(&text));
    text.Select(OVRangeSpec(0, 10000), false);
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(0, 10000));
    EXPECT_EQ(recorder.Count(kSelectionChangedNotification), 1u);
}

} // namespace
