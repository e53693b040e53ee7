/*
 * Checks that the picture factory returns one empty picture per id, the same pointer on each
 * request, and that installing the platform makes this factory the shared instance.
 */
#include "OMPictureFactory.h"

#include "OMCorePlatform.h"
#include "OMPicture.h"

#include <gtest/gtest.h>

namespace {

TEST(OMPictureFactory, GivesContentlessPicturesOncePerId)
{
    OMPictureFactory factory;

    OVPicture* picture = factory.GetPicture(1000);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(dynamic_cast<OMPicture*>(picture), nullptr);
    EXPECT_EQ(picture->GetSize(), OVGenericDimension<int>());
    EXPECT_EQ(factory.GetPicture(1000), picture);
    EXPECT_NE(factory.GetPicture(1001), picture);
}

TEST(OMPictureFactory, IsInstalledWithThePlatform)
{
    OMCorePlatform::Install();
    EXPECT_NE(dynamic_cast<OMPictureFactory*>(OVPictureFactory::Instance()), nullptr);
    OMCorePlatform::Remove();

    // Removal must clear the shared instance, not leave a stale pointer.
    EXPECT_EQ(OVPictureFactory::Instance(), nullptr);
}

} // namespace
