/*
 * Checks that the image factory maps indices to the shipped flag pictures, reads them lazily and
 * hands them to the graphics for drawing. The fixture points the main bundle at the shipped
 * resources, and some tests point it at a temporary folder instead. A factory takes its picture
 * folder from the bundle path when it is made, so the order of setting the path and making the
 * factory matters. Tests use either the installed instance or a local OMImageFactoryImp.
 */
#include "OMImageFactory.h"
#include "FileTestSupport.h"
#include "OMCBundle.h"
#include "OMGraphicsImp.h"
#include "OMImageFactoryImp.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The flag pictures as the program ships them.
class OMImageFactoryTest : public ::testing::Test
{
protected:
    OMImageFactoryTest() { OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR); }
    ~OMImageFactoryTest() override
    {
        // Both the installed factory and the bundle path are process-wide, so they are reset here
        // even for tests that installed nothing.
        OMImageFactory::Remove();
        OMCBundle::SetMainBundlePath(std::string());
    }
};

TEST_F(OMImageFactoryTest, SixteenFlagsInTheirOrderAndNoneBeyond)
{
    OMImageFactory::Install();
    const OMImageFactory& factory = *OMImageFactory::Instance();
    // The plain and the rollover picture of each colour, the cloth's middle.
    const char* const colours[] = {"None",   "Red",    "Blue",   "Green",
                                   "Orange", "Purple", "Yellow", "Grey"};
    for (int index = 0; index < OMImageFactory::kImageCount; ++index) {
        // The first eight indices are the plain flags and the next eight repeat the colours as
        // rollovers: index 9 gives 9 % 8 = 1, so "ScriptNote_flags_Red_Rollover.png".
        const std::string expected = std::string("ScriptNote_flags_") + colours[index % 8] +
                                     (index >= 8 ? "_Rollover" : "") + ".png";
        EXPECT_EQ(OMImageFactory::GetImageName(index), expected);
        const QImage image = factory.GetImage(index);
        ASSERT_FALSE(image.isNull()) << expected;
        EXPECT_EQ(image.size(), QSize(16, 16)) << expected;
    }
    const QColor red(factory.GetImage(1).pixel(8, 5));
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 100);
    // The rollover is the same flag lit up.
    EXPECT_GT(QColor(factory.GetImage(9).pixel(8, 5)).lightness(), red.lightness());
    // 16 is the first index past the end and -1 lies just below the start; both must give a null
    // image rather than read out of range.
    for (const int outside : {16, 17, -1})
        EXPECT_TRUE(factory.GetImage(outside).isNull()) << outside;
    EXPECT_EQ(std::string(OMImageFactory::GetImageName(16)), "");
}

TEST_F(OMImageFactoryTest, AMissingPictureLeavesOnlyItsIndexEmpty)
{
    const StTemporaryFolder folder;
    const std::filesystem::path images = std::filesystem::path(folder.GetPath()) / "Images";
    std::filesystem::create_directories(images);
    for (int index = 0; index < OMImageFactory::kImageCount; ++index)
        if (index != 3)
            std::filesystem::copy_file(std::filesystem::path(ORVANE_SHIPPED_RESOURCES_DIR) /
                                           "Images" / OMImageFactory::GetImageName(index),
                                       images / OMImageFactory::GetImageName(index));
    // The path must be switched before the factory is made, or it would look in the shipped
    // folder, where picture 3 exists.
    OMCBundle::SetMainBundlePath(folder.GetPath());
    const OMImageFactoryImp factory;
    for (int index = 0; index < OMImageFactory::kImageCount; ++index)
        EXPECT_EQ(factory.GetImage(index).isNull(), index == 3) << index;
}

// Installed, the factory is where the graphics take their stock pictures.
TEST_F(OMImageFactoryTest, TheGraphicsDrawTheFlagsByIndex)
{
    OMImageFactory::Install();
    QImage surface(16, 16, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::white);
    {
        // The inner block ends the painter before the surface's pixels are read; graphics,
        // declared later, is destroyed first, while its painter still exists.
        QPainter painter(&surface);
        OMGraphicsImp graphics(&painter, QRectF(0, 0, 16, 16));
        graphics.DrawStockImage(2, OVGenericRect<int>(0, 0, 16, 16));
    }
    const QColor blue(surface.pixel(8, 5));
    // The white fill already has full blue, so this check alone would pass on an untouched
    // surface; the low red value below is what proves that the flag was drawn.
    EXPECT_GT(blue.blue(), 150);
    EXPECT_LT(blue.red(), 100);
}

// A picture is read when first asked for, from the folder the factory found
// when made, and kept from then on.
TEST_F(OMImageFactoryTest, APictureIsReadWhenFirstAskedForAndKept)
{
    const StTemporaryFolder folder;
    const std::filesystem::path images = std::filesystem::path(folder.GetPath()) / "Images";
    std::filesystem::create_directories(images);
    OMCBundle::SetMainBundlePath(folder.GetPath());
    const OMImageFactoryImp factory;
    // With the path back at the shipped pictures, a factory that looked up the bundle at each read
    // would find them all, and the check of picture 2 at the end would fail.
    OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
    const std::filesystem::path red = images / OMImageFactory::GetImageName(1);
    // Copied in only after the factory exists, so a factory that read its pictures on construction
    // would have missed it.
    std::filesystem::copy_file(std::filesystem::path(ORVANE_SHIPPED_RESOURCES_DIR) / "Images" /
                                   OMImageFactory::GetImageName(1),
                               red);
    EXPECT_EQ(factory.GetImage(1).size(), QSize(16, 16));
    std::filesystem::remove(red);
    // The file is gone by now, so this answer can only come from the copy kept at the first
    // request.
    EXPECT_EQ(factory.GetImage(1).size(), QSize(16, 16));
    // Picture 2 was never put in the temporary folder, so it stays null although the shipped
    // folder has it.
    EXPECT_TRUE(factory.GetImage(2).isNull());
}
