/*
 * Checks which image files OMCImage loads through a bundle, and the description texts. The
 * extension picks the reader: the JPEG names, capitals included, are read as JPEG and the other
 * names as PNG, whatever the data holds. The fixture therefore saves some files whose name and
 * content disagree, and makes their folder the main bundle path.
 */
#include "OMCImage.h"
#include "OMCBundle.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 1x1 GIF, which the PNG reader cannot read.
const unsigned char kGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
    0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B,
};

} // namespace

class OMCImageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(mDir.filePath(QStringLiteral("photo.JPG")), "JPEG"));
        ASSERT_TRUE(image.save(mDir.filePath(QStringLiteral("photo2.jpeg")), "JPEG"));
        ASSERT_TRUE(image.save(mDir.filePath(QStringLiteral("icon.png")), "PNG"));
        // The format argument overrules the extension, so this file holds PNG data under a GIF
        // name.
        ASSERT_TRUE(image.save(mDir.filePath(QStringLiteral("icon2.gif")), "PNG"));
        ASSERT_TRUE(image.save(mDir.filePath(QStringLiteral("fake.png")), "JPEG"));
        QFile gif(mDir.filePath(QStringLiteral("anim.gif")));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        // Qt reads GIF but does not write it, so the bytes are put into the file directly.
        gif.write(reinterpret_cast<const char*>(kGif), sizeof kGif);
        gif.close();
        OMCBundle::SetMainBundlePath(mDir.path().toStdString());
    }
    void TearDown() override { OMCBundle::SetMainBundlePath(std::string()); }

    QTemporaryDir mDir;
};

TEST_F(OMCImageTest, ExtensionChoosesTheReader)
{
    const OMCBundle bundle;
    const struct
    {
        const char* mName;
        bool mLoads;
    } cases[] = {
        {"photo.JPG", true},    // JPEG in capitals
        {"photo2.jpeg", true},  //
        {"icon.png", true},     //
        {"icon2.gif", true},    // PNG data: other extensions are read as PNG
        {"anim.gif", false},    // real GIF data, read as PNG
        {"fake.png", false},    // JPEG data under a PNG name
        {"missing.png", false}, //
        {"icon", false},        // no period: looks for icon.icon
    };
    for (const auto& c : cases) {
        const OMCImage image(c.mName, bundle);
        // A file that cannot be loaded shows up as a null image, not as an exception.
        EXPECT_EQ(!image.GetImage().isNull(), c.mLoads) << c.mName;
        if (c.mLoads) {
            // The sides differ, so a swap of width and height would be noticed.
            EXPECT_EQ(image.GetImage().size(), QSize(4, 3)) << c.mName;
        }
    }
}

TEST(OMCImage, Descriptions)
{
    // Braces are needed: with parentheses this line would declare a function instead of an object.
    const OMCImage image{QImage()};
    EXPECT_TRUE(image.GetImage().isNull());
    EXPECT_EQ(image.GetDescription(), "CGImage wrapper");
    EXPECT_EQ(image.CopyDescription(), QStringLiteral("CGImage wrapper"));

    const OMCObject object;
    EXPECT_EQ(object.GetDescription(), "OMCObject has not description.");
    EXPECT_EQ(object.CopyDescription(), QStringLiteral("OMCObject has no description."));
}
