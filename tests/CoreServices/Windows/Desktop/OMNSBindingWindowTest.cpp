/*
 * Checks a window bound to the preferences: its defaults are stored once, and from then on the
 * stored title and visibility decide what the widget shows. The fixture registers two nib makers,
 * one giving a widget and one giving null, and removes them before the base fixture is torn down.
 * The tests compare the window object, the live widget and the preference store, which they read
 * through OVPreference objects of their own.
 */
#include "OMNSBindingWindow.h"

#include "OMNibRegistry.h"
#include "OVPreference.h"
#include "PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class OMNSBindingWindowTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        OMNibRegistry::Register("Palette", [] { return std::make_unique<QWidget>(); });
        // This maker is found but returns null, so creation fails one step later than for
        // "Missing", which has no maker at all.
        OMNibRegistry::Register("Broken", [] { return std::unique_ptr<QWidget>(); });
    }
    void TearDown() override
    {
        OMNibRegistry::Remove("Palette");
        OMNibRegistry::Remove("Broken");
        DesktopPreferenceTest::TearDown();
    }

    static std::string StoredTitle(const std::string& key)
    {
        // Starts from a text no test stores, so a lookup that leaves title untouched can't pass
        // for a stored title.
        std::string title = "(none)";
        OVPreference().GetString(key, title);
        return title;
    }
};

TEST_F(OMNSBindingWindowTest, TheFirstDefaultsStay)
{
    {
        OMNSBindingWindow first("Palette", true, "Tools");
        EXPECT_EQ(first.GetVisibleKey(), "Palette_Visible");
        EXPECT_EQ(first.GetTitleKey(), "Palette_Title");
        EXPECT_TRUE(first.IsVisibleDefault());
        EXPECT_EQ(StoredTitle("Palette_Title"), "Tools");
    }
    // The same name gives the same two keys, so the values first left behind win over false and
    // "Other Tools".
    OMNSBindingWindow second("Palette", false, "Other Tools");
    EXPECT_TRUE(second.IsVisibleDefault());
    EXPECT_EQ(StoredTitle("Palette_Title"), "Tools");
    second.RegisterDefaults(false, "Third");
    EXPECT_TRUE(second.IsVisibleDefault());
    EXPECT_EQ(StoredTitle("Palette_Title"), "Tools");
}

TEST_F(OMNSBindingWindowTest, TheWindowFollowsTheStoredValues)
{
    // Stored before the window is made, so it wins over "Tools". The byte 8E is é in MacRoman and
    // has to reach Qt as U+00E9.
    OVPreference().SetString("Palette_Title", "Caf\x8E");
    OMNSBindingWindow window("Palette", true, "Tools");
    ASSERT_NE(window.GetWindow(), nullptr);
    EXPECT_EQ(window.GetWindow()->windowTitle(), QString::fromUtf8("Caf\u00E9"));
    EXPECT_TRUE(window.GetWindow()->isVisible());

    window.SetVisibleDefault(false);
    EXPECT_FALSE(window.IsVisibleDefault());
    EXPECT_FALSE(window.GetWindow()->isVisible());
    window.SetVisibleDefault(true);
    EXPECT_TRUE(window.GetWindow()->isVisible());

    // The user closing it is stored; the object going away is not.
    window.GetWindow()->close();
    EXPECT_FALSE(window.IsVisibleDefault());
    window.SetVisibleDefault(true);
}

TEST_F(OMNSBindingWindowTest, GoingAwayKeepsTheStoredVisibility)
{
    {
        OMNSBindingWindow window("Palette", true, "Tools");
        EXPECT_TRUE(window.GetWindow()->isVisible());
    }
    OVPreference preferences;
    bool visible = false;
    // visible starts as false, so true can come from nowhere but the store.
    preferences.GetBool("Palette_Visible", visible);
    EXPECT_TRUE(visible);
}

TEST_F(OMNSBindingWindowTest, ANibThatCannotBeMadeIsReportedAndTheDefaultsStillStored)
{
    struct Case
    {
        const char* mName;
        const char* mReport;
    };
    for (const Case& c : {Case{"Missing", "The nib Missing could not be initialized\n"},
                          Case{"Broken", "The nib Broken could not be instantiated\n"}}) {
        SCOPED_TRACE(c.mName);
        // The report is written while the window is constructed, so the capture has to begin
        // before that line.
        testing::internal::CaptureStderr();
        OMNSBindingWindow window(c.mName, true, "Title");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.mReport);
        EXPECT_EQ(window.GetWindow(), nullptr);
        EXPECT_TRUE(window.IsVisibleDefault());
        EXPECT_EQ(StoredTitle(std::string(c.mName) + "_Title"), "Title");
        // With no widget to show or hide, the new value still has to reach the store.
        window.SetVisibleDefault(false);
        EXPECT_FALSE(window.IsVisibleDefault());
    }
}

TEST_F(OMNSBindingWindowTest, NothingStoredReadsAsHidden)
{
    OMNSBindingWindow window("Palette", false, "");
    // The constructor stores a default under this key, so the key can be removed only afterwards.
    OVPreference().RemoveKey("Palette_Visible");
    EXPECT_FALSE(window.IsVisibleDefault());
}

} // namespace
