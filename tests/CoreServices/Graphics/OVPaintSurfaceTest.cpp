/*
 * Tests the handle to a drawing surface: its window, view, bounds, origin and scale, the
 * conversion of points, and the invalidation of a view. A stub implementation adds fixed offsets,
 * so an expected point shows which conversion ran. Invalidation goes through a callback installed
 * for the whole class, which the fixture replaces with one that records its arguments. The last
 * tests cover where a default surface comes from and what is refused.
 */
#include "OVPaintSurface.h"

#include "OVAssert.h"
#include "OVGraphicsFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Point = OVGenericPoint<int>;
using Rect = OVGenericRect<int>;

// A surface whose window frame sits at (100, 200) and whose view sits at
// (10, 20) in its window, so each conversion shows where it came from.
class StubSurface : public OVPaintSurfaceImp
{
public:
    // Uses the base class defaults, which stand for a surface with no window or view.
    StubSurface() = default;
    StubSurface(OVNativeWindow window, OVNativeView view, const Rect& bounds, const Point& origin,
                double scale)
        : OVPaintSurfaceImp(window, view, bounds, origin, scale)
    {}

    // The screen offset is the sum of the window's position and the view's position in it: 100 +
    // 10 and 200 + 20. The reverse conversions subtract the same amounts, so a round trip gives
    // the starting point.
    Point LocalToScreen(const Point& p) const override { return {p.mX + 110, p.mY + 220}; }
    Point ScreenToLocal(const Point& p) const override { return {p.mX - 110, p.mY - 220}; }
    Point LocalToWindow(const Point& p) const override { return {p.mX + 10, p.mY + 20}; }
    Point WindowToLocal(const Point& p) const override { return {p.mX - 10, p.mY - 20}; }
    Rect GetWindowFrame() const override { return {100, 200, 640, 480}; }
};

int gWindow;
int gView;
int gOtherWindow;
int gOtherView;

OVPaintSurface MakeSurface(OVNativeWindow window, OVNativeView view, const Rect& bounds,
                           const Point& origin, double scale)
{
    // The returned handle takes over the new stub, so nothing here deletes it.
    return OVPaintSurface(new StubSurface(window, view, bounds, origin, scale));
}

OVPaintSurface MakeAttached(double scale = 1.0)
{
    return MakeSurface(&gWindow, &gView, {0, 0, 300, 400}, {5, 6}, scale);
}

struct InvalidateCall
{
    OVNativeView mView;
    Rect mRect;
};

class OVPaintSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures the fixture, while the callback is stored in a static place that
        // outlives it.
        OVPaintSurface::SetViewInvalidator([this](OVNativeView view, const Rect& rect) {
            mCalls.push_back({view, rect});
        });
    }
    // Must run after every test, or a later Invalidate would call into a fixture that no longer
    // exists.
    void TearDown() override { OVPaintSurface::SetViewInvalidator({}); }

    std::vector<InvalidateCall> mCalls;
};

TEST_F(OVPaintSurfaceTest, DetachedSurfaceHasNothingBehindIt)
{
    const OVPaintSurface surface(new StubSurface);

    EXPECT_FALSE(surface.IsAttached());
    EXPECT_EQ(surface.GetContext(), nullptr);
    EXPECT_EQ(surface.GetView(), nullptr);
    EXPECT_EQ(surface.GetWindow(), nullptr);
    EXPECT_EQ(surface.GetBounds(), Rect());
    EXPECT_EQ(surface.GetOrigin(), Point());
    EXPECT_EQ(surface.GetScale(), 1.0);

    // With no view to pass on, the request is dropped silently and the callback is not reached.
    surface.Invalidate({1, 2, 3, 4});
    EXPECT_TRUE(mCalls.empty());
}

TEST_F(OVPaintSurfaceTest, InvalidateReachesTheViewUnscaled)
{
    // A scale of 2 is chosen so that a rectangle multiplied by it would be noticed; the callback
    // gets the same local units as the caller gave.
    const OVPaintSurface surface = MakeAttached(2.0);

    surface.Invalidate({1, 2, 30, 40});

    ASSERT_EQ(mCalls.size(), 1u);
    EXPECT_EQ(mCalls[0].mView, &gView);
    EXPECT_EQ(mCalls[0].mRect, Rect(1, 2, 30, 40));
}

TEST_F(OVPaintSurfaceTest, InvalidateNeedsBothWindowAndView)
{
    // A window alone makes the surface attached, as a test further down shows, but that is not
    // enough here: the view is needed as well, and a view without a window is ignored too.
    MakeSurface(&gWindow, nullptr, {0, 0, 10, 10}, {}, 1.0).Invalidate({0, 0, 5, 5});
    MakeSurface(nullptr, &gView, {0, 0, 10, 10}, {}, 1.0).Invalidate({0, 0, 5, 5});

    EXPECT_TRUE(mCalls.empty());
}

TEST_F(OVPaintSurfaceTest, InvalidateWithoutAnInvalidatorDoesNothing)
{
    // Undoes what SetUp installed, to reach the state in which nobody has set a callback.
    OVPaintSurface::SetViewInvalidator({});

    EXPECT_NO_THROW(MakeAttached().Invalidate({0, 0, 5, 5}));
}

TEST(OVPaintSurface, AttachedWhenAWindowIsSet)
{
    EXPECT_TRUE(MakeAttached().IsAttached());
    // The window alone decides; a view without one does not count as attached.
    EXPECT_TRUE(MakeSurface(&gWindow, nullptr, {}, {}, 1.0).IsAttached());
    EXPECT_FALSE(MakeSurface(nullptr, &gView, {}, {}, 1.0).IsAttached());
}

TEST(OVPaintSurface, ForwardsTheConversionsAndMembers)
{
    const OVPaintSurface surface = MakeAttached(1.25);

    // (1, 2) plus (110, 220) is (111, 222), and plus (10, 20) is (11, 22). The scale of 1.25 does
    // not enter into the conversions.
    EXPECT_EQ(surface.LocalToScreen({1, 2}), Point(111, 222));
    EXPECT_EQ(surface.ScreenToLocal({111, 222}), Point(1, 2));
    EXPECT_EQ(surface.LocalToWindow({1, 2}), Point(11, 22));
    EXPECT_EQ(surface.WindowToLocal({11, 22}), Point(1, 2));
    EXPECT_EQ(surface.GetWindow(), &gWindow);
    EXPECT_EQ(surface.GetView(), &gView);
    EXPECT_EQ(surface.GetBounds(), Rect(0, 0, 300, 400));
    EXPECT_EQ(surface.GetOrigin(), Point(5, 6));
    EXPECT_EQ(surface.GetScale(), 1.25);
}

TEST(OVPaintSurface, CopiesShareOneSurface)
{
    const OVPaintSurface original = MakeAttached();
    OVPaintSurface copy = original;

    EXPECT_TRUE(copy == original);
    // The origin is stored in the shared implementation, so setting it through one handle changes
    // what every copy reports. Code that wants its own origin needs a separate surface.
    copy.SetOrigin({40, 50});
    EXPECT_EQ(original.GetOrigin(), Point(40, 50));
    EXPECT_TRUE(copy == original);
}

TEST(OVPaintSurface, EqualityComparesEveryMember)
{
    const OVPaintSurface base = MakeSurface(&gWindow, &gView, {1, 2, 3, 4}, {5, 6}, 1.0);
    // These are two separate implementations, so equality goes by the values and not by which
    // implementation is shared.
    EXPECT_TRUE(base == MakeSurface(&gWindow, &gView, {1, 2, 3, 4}, {5, 6}, 1.0));

    struct Case
    {
        const char* mWhat;
        OVPaintSurface mSurface;
    };
    // Each case differs from the base in a single member, so leaving that member out of the
    // comparison fails the case named after it.
    const Case cases[] = {
        {"scale", MakeSurface(&gWindow, &gView, {1, 2, 3, 4}, {5, 6}, 1.25)},
        {"window", MakeSurface(&gOtherWindow, &gView, {1, 2, 3, 4}, {5, 6}, 1.0)},
        {"view", MakeSurface(&gWindow, &gOtherView, {1, 2, 3, 4}, {5, 6}, 1.0)},
        {"bounds x", MakeSurface(&gWindow, &gView, {9, 2, 3, 4}, {5, 6}, 1.0)},
        {"bounds y", MakeSurface(&gWindow, &gView, {1, 9, 3, 4}, {5, 6}, 1.0)},
        {"bounds width", MakeSurface(&gWindow, &gView, {1, 2, 9, 4}, {5, 6}, 1.0)},
        {"bounds height", MakeSurface(&gWindow, &gView, {1, 2, 3, 9}, {5, 6}, 1.0)},
        {"origin x", MakeSurface(&gWindow, &gView, {1, 2, 3, 4}, {9, 6}, 1.0)},
        {"origin y", MakeSurface(&gWindow, &gView, {1, 2, 3, 4}, {5, 9}, 1.0)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(base == c.mSurface) << c.mWhat;
        EXPECT_TRUE(base != c.mSurface) << c.mWhat;
    }
}

// Makes only detached surfaces, and counts them.
class SurfaceOnlyGraphicsFactory : public OVGraphicsFactory
{
public:
    OVGraphicsImp* CreateGraphicsImp() override { return nullptr; }
    int GetScreenCount() override { return 0; }
    Rect GetScreenFrame(int) override { return {}; }
    Rect GetScreenVisibleFrame(int) override { return {}; }
    OVPaintSurfaceImp* CreatePaintSurfaceImp() override
    {
        ++mMade;
        return new StubSurface;
    }

    int mMade = 0;
};

TEST(OVPaintSurface, DefaultSurfaceComesFromTheGraphicsFactory)
{
    // Kept as a plain pointer so the test can read the count; the installed instance is deleted by
    // DeleteInstance, and the pointer must not be used after that.
    auto* factory = new SurfaceOnlyGraphicsFactory;
    OVGraphicsFactory::SetInstance(factory);

    const OVPaintSurface surface;
    EXPECT_EQ(factory->mMade, 1);
    EXPECT_FALSE(surface.IsAttached());
    EXPECT_EQ(surface.GetContext(), nullptr);
    EXPECT_EQ(surface.GetView(), nullptr);

    // The surface is destroyed after this line, so it outlives the factory that made it.
    OVGraphicsFactory::DeleteInstance();
}

TEST(OVPaintSurface, DefaultSurfaceNeedsAGraphicsFactory)
{
    // Clears any instance another test may have left, as the assertion depends on there being
    // none.
    OVGraphicsFactory::DeleteInstance();

    EXPECT_THROW(OVPaintSurface(), OVAssert);
}

TEST(OVPaintSurface, RefusesANullSurface)
{
    // The cast picks the constructor that takes an implementation, which rejects null at once
    // instead of failing at a later call.
    EXPECT_THROW(OVPaintSurface(static_cast<OVPaintSurfaceImp*>(nullptr)), OVAssert);
}

} // namespace
