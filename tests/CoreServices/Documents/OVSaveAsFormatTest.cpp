/*
 * Checks a save format handle that wraps an implementation and guards the calls to it. Save gets
 * through only when extension and description are both non-empty, so the null format, where both
 * are empty, can be passed around and called without writing anything. Equality compares those two
 * strings and not the implementations behind them. CountingFormat takes the place of a real writer
 * and reports into variables of the test.
 */
#include "OVSaveAsFormat.h"

#include "OVAssert.h"
#include "OVFileSpec.h"
#include "OVNullSaveAsFormat.h"
#include "OVSaveAsFormatImp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A format that counts how often it was asked to write, and with which
// copy-only flag the last time.
class CountingFormat : public OVSaveAsFormatImp
{
public:
    // The handle takes over the raw pointer, so results go out through a reference and a pointer
    // to the test's variables, which must outlive every handle. A null lastCopyOnly means that the
    // flag is not wanted.
    CountingFormat(std::string extension, std::string description, int& saves,
                   bool* lastCopyOnly = nullptr)
        : mExtension(std::move(extension)), mDescription(std::move(description)), mSaves(saves),
          mLastCopyOnly(lastCopyOnly)
    {}

    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Save(OVDocument*, const OVFileSpec&, bool copyOnly) override
    {
        ++mSaves;
        if (mLastCopyOnly)
            *mLastCopyOnly = copyOnly;
    }

private:
    std::string mExtension;
    std::string mDescription;
    int& mSaves;
    bool* mLastCopyOnly;
};

} // namespace

TEST(OVSaveAsFormatTest, WritesOnlyWithBothExtensionAndDescription)
{
    struct Case
    {
        const char* extension;
        const char* description;
        int saves;
    };
    // A single empty string is enough to stop the write, so a half-filled format behaves like the
    // null one.
    const Case cases[] = {
        {"txt", "Text", 1},
        {"txt", "", 0},
        {"", "Text", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        int saves = 0;
        const OVSaveAsFormat format(new CountingFormat(c.extension, c.description, saves));
        format.Save(nullptr, OVFileSpec(), false);
        EXPECT_EQ(saves, c.saves) << "'" << c.extension << "' '" << c.description << "'";
    }
}

TEST(OVSaveAsFormatTest, PassesTheCopyOnlyFlagOn)
{
    int saves = 0;
    bool copyOnly = false;
    const OVSaveAsFormat format(new CountingFormat("ovx", "Orvane", saves, &copyOnly));
    format.Save(nullptr, OVFileSpec(), true);
    EXPECT_TRUE(copyOnly);
    // Saving a second time with the other value shows that the flag is passed on afresh with each
    // call and does not stick at true.
    format.Save(nullptr, OVFileSpec(), false);
    EXPECT_FALSE(copyOnly);
    EXPECT_EQ(saves, 2);
}

TEST(OVSaveAsFormatTest, NullFormatIsEmptyAndNeverWrites)
{
    OVNullSaveAsFormat format;
    EXPECT_EQ(format.GetExtension(), "");
    EXPECT_EQ(format.GetDescription(), "");
    EXPECT_EQ(kNullSaveAsFormat.GetExtension(), "");
    EXPECT_EQ(kNullSaveAsFormat.GetDescription(), "");
    // Nothing to observe but that it neither writes nor throws.
    kNullSaveAsFormat.Save(nullptr, OVFileSpec(), false);
}

TEST(OVSaveAsFormatTest, EqualityComparesExtensionAndDescription)
{
    int saves = 0;
    const OVSaveAsFormat text(new CountingFormat("txt", "Text", saves));
    // Equal although the two handles have separate implementations. The next two differ from text
    // in one string each, which is enough to make them unequal.
    EXPECT_EQ(text, OVSaveAsFormat(new CountingFormat("txt", "Text", saves)));
    EXPECT_NE(text, OVSaveAsFormat(new CountingFormat("txt", "Layout Text", saves)));
    EXPECT_NE(text, OVSaveAsFormat(new CountingFormat("text", "Text", saves)));
    EXPECT_NE(text, kNullSaveAsFormat);
    // What a lookup that found nothing answers.
    EXPECT_EQ(OVSaveAsFormat(new OVNullSaveAsFormat), kNullSaveAsFormat);
}

TEST(OVSaveAsFormatTest, CopiesShareTheFormat)
{
    int saves = 0;
    const OVSaveAsFormat format(new CountingFormat("txt", "Text", saves));
    const OVSaveAsFormat copy = format;
    // The addresses are compared: copying a handle does not clone the implementation.
    EXPECT_EQ(&copy.GetImp(), &format.GetImp());
}

TEST(OVSaveAsFormatTest, EmptyFormatIsAnInternalError)
{
    // Null is refused at construction, so kNullSaveAsFormat is the way to say that there is no
    // format.
    EXPECT_THROW(OVSaveAsFormat(nullptr), OVAssert);
}
