/*
 * Checks the window object that owns a Qt widget: where the widget comes from, how its controls
 * are reached by number, and what showing, closing and destruction do. BuildTaggedWindow serves as
 * the maker and gives the widget a known frame, which the frame tests compare against. The last
 * fixture adds a preference store, so one object can leave a frame behind and a second object of
 * the same name can pick it up. A frame is kept there once the window has been shown and if its
 * name is not empty.
 */
#include "OMNSWindow.h"

#include "OMNibRegistry.h"
#include "OVPreference.h"
#include "PreferenceTestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kLabelTag = 1;
constexpr int kFieldTag = 2;
constexpr int kButtonTag = 3;
constexpr int kNotesTag = 4;
constexpr int kGroupTag = 5;
// Given to no control, so that a lookup by it has to fail.
constexpr int kMissingTag = 99;

// A window with one tagged control of each kind that carries a text.
std::unique_ptr<QWidget> BuildTaggedWindow()
{
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    // The controls start without a parent; addWidget below hands them to the window, which then
    // deletes them.
    auto* label = new QLabel(QStringLiteral("Label"));
    auto* field = new QLineEdit(QStringLiteral("Field"));
    auto* button = new QPushButton(QStringLiteral("Button"));
    auto* notes = new QPlainTextEdit(QStringLiteral("Notes"));
    auto* group = new QGroupBox(QStringLiteral("Group"));
    OMNSWindow::SetViewTag(label, kLabelTag);
    OMNSWindow::SetViewTag(field, kFieldTag);
    OMNSWindow::SetViewTag(button, kButtonTag);
    OMNSWindow::SetViewTag(notes, kNotesTag);
    OMNSWindow::SetViewTag(group, kGroupTag);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one.
    for (QWidget* control :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(field), static_cast<QWidget*>(button),
          static_cast<QWidget*>(notes), static_cast<QWidget*>(group)})
        layout->addWidget(control);
    // The frame tests repeat these four numbers as nibFrame or as a literal, so they have to
    // change together.
    window->setGeometry(120, 140, 300, 260);
    return window;
}

// Counts the close notices the cross-platform side gets.
class CountingWindow : public OMNSWindow
{
public:
    using OMNSWindow::OMNSWindow;
    // Replaces the base class's handling, so a test sees the notice itself and nothing that the
    // base would do with it.
    void WindowWillClose() override { ++mClosings; }
    int mClosings = 0;
};

TEST(OMNSWindowTest, MakesTheWindowFromTheMakerOrTheNibOrEmpty)
{
    OMNSWindow fromMaker("Tagged", &BuildTaggedWindow);
    EXPECT_NE(fromMaker.GetViewWithTag(kFieldTag), nullptr);
    EXPECT_EQ(fromMaker.GetController()->objectName(), QStringLiteral("Tagged"));
    EXPECT_TRUE(fromMaker.GetWindow()->isWindow());
    EXPECT_FALSE(fromMaker.IsVisible());

    OMNibRegistry::Register("TaggedNib", &BuildTaggedWindow);
    OMNSWindow fromNib("TaggedNib");
    // The widget was made in the constructor, so the maker can go before the window is used.
    OMNibRegistry::Remove("TaggedNib");
    EXPECT_NE(fromNib.GetViewWithTag(kLabelTag), nullptr);

    // With neither a maker nor a registered nib the window still gets a controller, but one
    // without tagged controls.
    OMNSWindow empty("NoSuchNib");
    ASSERT_NE(empty.GetController(), nullptr);
    EXPECT_EQ(empty.GetViewWithTag(kLabelTag), nullptr);
}

TEST(OMNSWindowTest, FramesAreKeptAndSet)
{
    OMNSWindow window("Tagged", &BuildTaggedWindow);
    const OVGenericRect<int> initial = window.GetInitialFrame();
    EXPECT_EQ(initial, window.GetFrame());
    EXPECT_EQ(initial.mX, 120);
    EXPECT_EQ(initial.mY, 140);

    // The frame is changed on a visible window, so the check covers a live move and resize and not
    // just stored numbers.
    window.Show();
    const OVGenericRect<int> moved(40, 60, 420, 380);
    window.SetFrame(moved);
    EXPECT_EQ(window.GetFrame(), moved);
    EXPECT_EQ(window.GetInitialFrame(), initial) << "the initial frame stays";
}

TEST(OMNSWindowTest, ShowMakesItTheActiveWindowAndHideTakesItAway)
{
    OMNSWindow window("Tagged", &BuildTaggedWindow);
    window.Show();
    EXPECT_TRUE(window.IsVisible());
    // The window system activates a window some time after the request, so the test waits before
    // it asks IsKey.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.GetWindow()));
    EXPECT_TRUE(window.IsKey());

    // A second window takes the activation away, which gives MakeKey something to win back.
    OMNSWindow other("Other");
    other.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(other.GetWindow()));
    EXPECT_FALSE(window.IsKey());
    window.MakeKey();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.GetWindow()));

    window.Hide();
    EXPECT_FALSE(window.IsVisible());
}

TEST(OMNSWindowTest, ControlsAreFoundAndFilledByTag)
{
    OMNSWindow window("Tagged", &BuildTaggedWindow);
    for (const int tag : {kLabelTag, kFieldTag, kButtonTag, kNotesTag, kGroupTag}) {
        SCOPED_TRACE(tag);
        // The literal is split because a hex escape takes every hex digit that follows: "\xD2A"
        // would be read as one oversized character. D2 and D3 are the curly double quotes in
        // MacRoman.
        window.SetControlText(tag, "Caf\x8E \xD2"
                                   "A\xD3");
        EXPECT_EQ(window.GetControlText(tag), "Caf\x8E \xD2"
                                              "A\xD3");
        window.EnableControl(tag, false);
        EXPECT_FALSE(window.GetViewWithTag(tag)->isEnabled());
        window.EnableControl(tag, true);
        EXPECT_TRUE(window.GetViewWithTag(tag)->isEnabled());
    }
    // The round trip above would also pass if the bytes were kept undecoded, so the field's own
    // Unicode text is checked once.
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.GetViewWithTag(kFieldTag))->text(),
              QString::fromUtf8("Caf\u00E9 \u201CA\u201D"));
}

TEST(OMNSWindowTest, AMissingTagIsHarmless)
{
    OMNSWindow window("Tagged", &BuildTaggedWindow);
    EXPECT_EQ(window.GetViewWithTag(kMissingTag), nullptr);
    // Neither call may fail or touch another control, which the loop below confirms for three of
    // them.
    window.EnableControl(kMissingTag, false);
    window.SetControlText(kMissingTag, "text");
    EXPECT_EQ(window.GetControlText(kMissingTag), "");
    for (const int tag : {kLabelTag, kFieldTag, kButtonTag})
        EXPECT_TRUE(window.GetViewWithTag(tag)->isEnabled());

    // A view that carries no text answers an empty one.
    OMNSWindow::SetViewTag(window.GetController(), 7);
    EXPECT_EQ(window.GetViewWithTag(7), window.GetController()) << "the window itself counts";
    EXPECT_EQ(window.GetControlText(7), "");
}

TEST(OMNSWindowTest, ClosingTellsTheWindowObjectButGoingAwayDoesNot)
{
    auto window = std::make_unique<CountingWindow>("Tagged", &BuildTaggedWindow);
    window->Show();
    // Goes straight to the Qt widget and bypasses the window object's Close, yet the notice has to
    // arrive.
    window->GetWindow()->close(); // as the close button does
    EXPECT_EQ(window->mClosings, 1);
    EXPECT_FALSE(window->IsVisible());

    window->Show();
    window->Close();
    // One closing each from the widget and from Close gives 2; a notice sent twice by Close would
    // give 3.
    EXPECT_EQ(window->mClosings, 2);

    window->Show();
    // A QPointer turns null when its widget is deleted, so it can still be asked after the window
    // object is gone.
    QPointer<QWidget> shown = window->GetWindow();
    window.reset();
    EXPECT_TRUE(shown.isNull()) << "the window goes with its object";
}

// Windows over a real preference file, as between two runs of the program.
class OMNSWindowFrameTest : public DesktopPreferenceTest
{
protected:
    static bool HasKeptFrame(const std::string& name)
    {
        // The key is the window's name plus this suffix, so "Palette" is kept under "Palette
        // Window Frame".
        return OVPreference().HasKey(name + " Window Frame");
    }
};

TEST_F(OMNSWindowFrameTest, TheFrameComesBackUnderTheNibName)
{
    const OVGenericRect<int> nibFrame(120, 140, 300, 260);
    const OVGenericRect<int> moved(40, 60, 420, 380);
    struct Leaving
    {
        const char* mLabel;
        // Takes the pointer by reference so that a way of leaving can also delete the window.
        std::function<void(std::unique_ptr<OMNSWindow>&)> mLeave;
    };
    const Leaving ways[] = {
        {"Hide", [](std::unique_ptr<OMNSWindow>& w) { w->Hide(); }},
        {"Close", [](std::unique_ptr<OMNSWindow>& w) { w->Close(); }},
        {"the close button", [](std::unique_ptr<OMNSWindow>& w) { w->GetWindow()->close(); }},
        {"deleting a shown window", [](std::unique_ptr<OMNSWindow>& w) { w.reset(); }},
    };
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.mLabel);
        // Drops the frame kept by the previous way; otherwise the new window would open at moved
        // and not at nibFrame.
        OVPreference().RemoveKey("Palette Window Frame");
        auto window = std::make_unique<OMNSWindow>("Palette", &BuildTaggedWindow);
        EXPECT_EQ(window->GetFrame(), nibFrame);
        window->Show();
        window->SetFrame(moved);
        way.mLeave(window);
        // Ends the first run for the ways that leave the object alive; after the deleting way the
        // pointer is already empty and this does nothing.
        window.reset();
        EXPECT_TRUE(HasKeptFrame("Palette"));

        // A second object of the same name stands for the next run and has only the store to learn
        // the moved frame from.
        const OMNSWindow nextRun("Palette", &BuildTaggedWindow);
        EXPECT_EQ(nextRun.GetFrame(), moved);
        EXPECT_EQ(nextRun.GetInitialFrame(), nibFrame) << "the nib's frame, as made";
    }
    // The frame kept for "Palette" must not reach a window whose name merely contains it.
    const OMNSWindow otherName("Other Palette", &BuildTaggedWindow);
    EXPECT_EQ(otherName.GetFrame(), nibFrame);
}

TEST_F(OMNSWindowFrameTest, OnlyAWindowTheUserSawKeepsItsFrame)
{
    {
        OMNSWindow neverShown("Palette", &BuildTaggedWindow);
        // Moving alone is not enough: the window was not shown, so its destruction stores nothing.
        neverShown.SetFrame({40, 60, 420, 380});
    }
    EXPECT_FALSE(HasKeptFrame("Palette"));

    {
        // Shown and hidden like a window that keeps its frame, but an empty name gives it no key
        // of its own.
        OMNSWindow unnamed("", &BuildTaggedWindow);
        unnamed.Show();
        unnamed.Hide();
    }
    EXPECT_FALSE(HasKeptFrame(""));
}

TEST_F(OMNSWindowFrameTest, AKeptFrameWithoutSizeLeavesTheNibFrame)
{
    // One rectangle has no width and the other a negative height, so each dimension is tested on
    // its own.
    for (const OVGenericRect<int> damaged :
         {OVGenericRect<int>(10, 20, 0, 200), OVGenericRect<int>(10, 20, 200, -5)}) {
        OVPreference().SetWindowRect("Palette Window Frame", damaged);
        const OMNSWindow window("Palette", &BuildTaggedWindow);
        EXPECT_EQ(window.GetFrame(), OVGenericRect<int>(120, 140, 300, 260));
    }
    // The key exists but its text can't be read as a rectangle, which must end in the nib's frame
    // as well.
    OVPreference().SetString("Palette Window Frame", "not a frame");
    const OMNSWindow window("Palette", &BuildTaggedWindow);
    EXPECT_EQ(window.GetFrame(), OVGenericRect<int>(120, 140, 300, 260));
}

} // namespace
