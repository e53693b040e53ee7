/*
 * Checks the adapter that gives the program's window interface a Qt widget to act on. Calls on the
 * adapter are compared with the geometry, state flags and title of the widget, and a stored state
 * is fed in through a memory stream. An adapter made from an inner widget acts on the top-level
 * window around it. One without a widget, or whose widget has been deleted, gives empty answers
 * and ignores changes.
 */
#include "OMWindow.h"

#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVWindowState.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class OMWindowTest : public ::testing::Test
{
protected:
    // The window reads the state from a stream, as a document reopening does.
    void ReadState(OVWindow& window, OVWindowState state)
    {
        OVMemObject memory(0, 64);
        {
            OVOStream writer(memory);
            writer.WriteObject(state);
        }
        // Writing left the position behind the last byte, so it goes back to the start for the
        // reader.
        memory.SetPosition(0);
        OVIStream reader(memory);
        window.Read(reader);
    }

    std::unique_ptr<QWidget> mWidget = std::make_unique<QWidget>();
    // Declared after mWidget, because it is initialised from it and members are destroyed in
    // reverse order, the adapter first.
    OMWindow mWindow{mWidget.get()};
};

TEST_F(OMWindowTest, FrameGoesToTheWindowAndBack)
{
    mWindow.SetFrame({40, 50, 320, 240});
    EXPECT_EQ(mWindow.GetFrame(), (OVGenericRect<int>{40, 50, 320, 240}));
    EXPECT_EQ(mWidget->geometry(), QRect(40, 50, 320, 240));
}

TEST_F(OMWindowTest, ShowHideAndVisibility)
{
    EXPECT_FALSE(mWindow.IsVisible());
    mWindow.Show();
    EXPECT_TRUE(mWindow.IsVisible());
    EXPECT_TRUE(mWidget->isVisible());
    mWindow.Hide();
    EXPECT_FALSE(mWindow.IsVisible());
}

TEST_F(OMWindowTest, ModeTwoMinimisesModeZeroRestoresOtherModesDoNothing)
{
    EXPECT_EQ(mWindow.GetMode(), OVWindowState::kNormalMode);
    // Mode 1 is neither normal nor minimized, so the widget's state has to stay as it was.
    mWindow.SetMode(1);
    EXPECT_EQ(mWidget->windowState(), Qt::WindowNoState);
    mWindow.SetMode(OVWindowState::kMinimizedMode);
    EXPECT_TRUE(mWidget->isMinimized());
    EXPECT_EQ(mWindow.GetMode(), OVWindowState::kMinimizedMode);
    mWindow.SetMode(OVWindowState::kNormalMode);
    EXPECT_FALSE(mWidget->isMinimized());
    EXPECT_EQ(mWindow.GetMode(), OVWindowState::kNormalMode);
}

TEST_F(OMWindowTest, MinimisingAMinimisedWindowChangesNothing)
{
    // The extra maximized flag shows whether SetMode writes the whole state or changes just the
    // minimized flag.
    mWidget->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    mWindow.SetMode(OVWindowState::kMinimizedMode);
    EXPECT_EQ(mWidget->windowState(), Qt::WindowMinimized | Qt::WindowMaximized);
    // Restoring keeps the other flags.
    mWindow.SetMode(OVWindowState::kNormalMode);
    EXPECT_EQ(mWidget->windowState(), Qt::WindowMaximized);
}

TEST_F(OMWindowTest, StateIsModeFrameAndVisibility)
{
    mWindow.SetFrame({10, 20, 300, 200});
    mWindow.Show();
    EXPECT_EQ(mWindow.GetState(),
              OVWindowState(OVWindowState::kNormalMode, {10, 20, 300, 200}, true));
}

TEST_F(OMWindowTest, StoredMinimisedStateMovesAndMinimisesTheWindow)
{
    ReadState(mWindow, OVWindowState(OVWindowState::kMinimizedMode, {70, 80, 400, 300}, true));
    // The frame must survive the minimising that follows it, so that restoring brings the window
    // back to this place.
    EXPECT_EQ(mWidget->geometry(), QRect(70, 80, 400, 300));
    EXPECT_TRUE(mWidget->isMinimized());
    // Showing is left to the document.
    EXPECT_FALSE(mWidget->isVisible());
}

TEST_F(OMWindowTest, UnsetStateLeavesFrameAndMinimisingAlone)
{
    mWindow.SetFrame({10, 20, 300, 200});
    // The state carries a usable frame, but an unset mode makes the whole state count for nothing,
    // the frame included.
    ReadState(mWindow, OVWindowState(OVWindowState::kUnsetMode, {70, 80, 400, 300}, true));
    EXPECT_EQ(mWindow.GetFrame(), (OVGenericRect<int>{10, 20, 300, 200}));
    EXPECT_FALSE(mWidget->isMinimized());
}

TEST_F(OMWindowTest, TitleInMacRomanWithTheEditedMark)
{
    // Qt reads [*] in a title as the place for its modified mark. A title with that text in it
    // must still come back as it was given.
    mWindow.SetTitle("Caf\x8E [*] draft");
    EXPECT_EQ(mWindow.GetTitle(), "Caf\x8E [*] draft");
    mWindow.SetDocumentEdited(true);
    EXPECT_TRUE(mWidget->isWindowModified());
    // The edited mark is the widget's affair and must not leak into the title the program reads.
    EXPECT_EQ(mWindow.GetTitle(), "Caf\x8E [*] draft");
    mWindow.SetDocumentEdited(false);
    EXPECT_FALSE(mWidget->isWindowModified());
}

TEST(OMWindowTopLevelTest, WindowIsTheControllersTopLevelWidget)
{
    QWidget topLevel;
    // A child widget, so the adapter has to climb to topLevel to find the window.
    auto* inner = new QLabel(&topLevel);
    OMWindow window(inner);
    EXPECT_EQ(window.GetNSWindow(), &topLevel);
    window.SetTitle("Inner");
    // The placeholder is appended to the Qt title so that an edited document can be marked there.
    EXPECT_EQ(topLevel.windowTitle(), "Inner[*]");
}

TEST(OMWindowWithoutControllerTest, AnswersEmptyAndIgnoresChanges)
{
    OMWindow window;
    window.SetFrame({1, 2, 3, 4});
    window.SetMode(OVWindowState::kMinimizedMode);
    window.SetTitle("x");
    window.Show();
    window.Hide();
    window.SetViewsNeedDisplay();
    EXPECT_EQ(window.GetFrame(), OVGenericRect<int>());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.GetTitle(), "");
    EXPECT_EQ(window.GetNSWindow(), nullptr);
}

TEST(OMWindowWithoutControllerTest, ControllerThatWentAwayCountsAsNone)
{
    auto widget = std::make_unique<QWidget>();
    OMWindow window(widget.get());
    // The widget goes first while the adapter lives on, so its pointer has to notice the deletion.
    widget.reset();
    EXPECT_EQ(window.GetNSWindow(), nullptr);
    EXPECT_EQ(window.GetTitle(), "");
}

TEST_F(OMWindowTest, FrameOfAShownWindowComesBackUnchangedOnTheNextOpening)
{
    mWindow.SetFrame({60, 70, 500, 400});
    mWindow.Show();
    // Taken while the window is shown, when the window system may have added a border; the saved
    // frame must not include a shift from that, or the window would wander with each reopening.
    const OVWindowState saved = mWindow.GetState();

    // Reopened: the state is read before the window is shown.
    QWidget reopenedWidget;
    OMWindow reopened(&reopenedWidget);
    ReadState(reopened, saved);
    reopened.Show();
    EXPECT_EQ(reopened.GetFrame(), saved.GetLocation());
}
