/*
 * Runs ChooseFont against a fake dialog factory that edits the description it is given and then
 * accepts or cancels. The edits reach the caller through the result, and just when the user
 * accepts. The factory sits in a global instance, so each test deletes the one it installs.
 */
#include "OVFontDialogResult.h"

#include "OVCommonDialogFactory.h"

#include <gtest/gtest.h>

namespace {

// Plays the user: makes the text bold at 14 points, then accepts or cancels.
class FakeCommonDialogFactory : public OVCommonDialogFactory
{
public:
    explicit FakeCommonDialogFactory(bool accept) : mAccept(accept) {}

    bool RunFontDialog(OVFontDesc& desc, int flag) override
    {
        mFlag = flag;
        // The edits are made before a cancel too, so a test can tell whether they leak out.
        desc.SetSize(14);
        desc.SetStyle(0x1);
        return mAccept;
    }

    bool mAccept;
    // Starts at -1, so a dialog that never ran cannot look as if it got flag 1.
    int mFlag = -1;
};

OVFontDesc Courier10()
{
    OVFontDesc desc = OVFontDesc::MakeFont("Courier Orvane");
    desc.SetSize(10);
    return desc;
}

} // namespace

TEST(ChooseFont, AcceptedGivesTheDescriptionAsTheDialogLeftIt)
{
    auto* factory = new FakeCommonDialogFactory(true);
    OVCommonDialogFactory::SetInstance(factory);
    const OVFontDesc original = Courier10();

    const OVFontDialogResult result = ChooseFont(original, 1);

    EXPECT_TRUE(result.IsAccepted());
    EXPECT_EQ(factory->mFlag, 1);
    EXPECT_EQ(result.GetFontDesc().GetFont(), "Courier Orvane");
    EXPECT_EQ(result.GetFontDesc().GetSize(), 14);
    EXPECT_EQ(result.GetFontDesc().GetValidStyles(), 0x1);
    EXPECT_EQ(original.GetSize(), 10) << "the caller's description is not edited";
    OVCommonDialogFactory::DeleteInstance();
}

TEST(ChooseFont, CancelledOrWithoutDialogGivesADefaultDescription)
{
    const OVFontDesc original = Courier10();
    // No factory is installed at this point: the call answers not accepted rather than failing.
    EXPECT_FALSE(ChooseFont(original, 1).IsAccepted());

    OVCommonDialogFactory::SetInstance(new FakeCommonDialogFactory(false));
    const OVFontDialogResult result = ChooseFont(original, 1);
    EXPECT_FALSE(result.IsAccepted());
    EXPECT_EQ(result.GetFontDesc(), OVFontDesc()) << "not the half-edited copy";
    EXPECT_FALSE(result.GetFontDesc().HasAnyValid());
    OVCommonDialogFactory::DeleteInstance();
}
