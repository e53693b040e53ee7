/*
 * Checks how the delegate aligns table cells by the title of their column. SetAlignment stores a
 * number under a title; initStyleOption then takes the title from the model's header and writes
 * the matching horizontal flag into the option, for text and for images. The fixture supplies a
 * one-row model and an option filled in beforehand, so a test sets an alignment, calls OptionFor
 * and reads the flags. Columns without a setting come out left-aligned.
 */
#include "OMTableViewDelegate.h"

#include <QApplication>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

// initStyleOption is protected in Qt's delegate classes; the using declaration makes it public so
// that the tests can call it without painting.
class ExposedDelegate : public OMTableViewDelegate
{
public:
    using OMTableViewDelegate::initStyleOption;
};

// Wide beside the 16-pixel image, so its left, centred and right places lie clearly on different
// sides of x = 100.
constexpr int kCellWidth = 200;

// One row: column 0 "Name" holds text, column 1 "Mark" holds only an image.
class OMTableViewDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mModel.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Mark")});
        // The model takes ownership of each item passed to setItem, so nothing is deleted here.
        mModel.setItem(0, 0, new QStandardItem(QStringLiteral("INT. HOUSE")));
        auto* image = new QStandardItem;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        image->setData(pixmap, Qt::DecorationRole);
        mModel.setItem(0, 1, image);
    }

    QStyleOptionViewItem OptionFor(int column)
    {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, kCellWidth, 24);
        // As a table view starts its cells.
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // Images start out centred, so a left or right result can only come from the delegate.
        option.decorationAlignment = Qt::AlignCenter;
        mDelegate.initStyleOption(&option, mModel.index(0, column));
        return option;
    }

    QStandardItemModel mModel{1, 2};
    ExposedDelegate mDelegate;
};

// The numbers 0 to 3 give left, centre, right and justified; 4 and -1 lie outside that range and
// fall back to left. The same delegate serves all cases, so each call must replace the setting
// before it. The vertical flag has to survive, which means only the horizontal bits may change.
TEST_F(OMTableViewDelegateTest, TextTakesItsColumnsAlignment)
{
    struct Case
    {
        int alignment;
        Qt::Alignment expected;
    };
    const Case cases[] = {
        {0, Qt::AlignLeft},    {1, Qt::AlignHCenter}, {2, Qt::AlignRight},
        {3, Qt::AlignJustify}, {4, Qt::AlignLeft},    {-1, Qt::AlignLeft},
    };
    for (const Case& c : cases) {
        mDelegate.SetAlignment(c.alignment, "Name");
        const QStyleOptionViewItem option = OptionFor(0);
        EXPECT_EQ(option.displayAlignment & Qt::AlignHorizontal_Mask, c.expected) << c.alignment;
        EXPECT_EQ(option.displayAlignment & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    }
}

TEST_F(OMTableViewDelegateTest, ColumnWithoutAlignmentIsLeftAligned)
{
    // Another column's alignment, and a title that differs only in case.
    mDelegate.SetAlignment(2, "Mark");
    mDelegate.SetAlignment(1, "name");
    EXPECT_EQ(OptionFor(0).displayAlignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

// Differs from text at 3: an image cannot be justified, so it is centred instead. The out-of-range
// 7 gives left.
TEST_F(OMTableViewDelegateTest, ImagesAreLeftRightOrCentred)
{
    struct Case
    {
        int alignment;
        Qt::Alignment expected;
    };
    const Case cases[] = {
        {0, Qt::AlignLeft},    {1, Qt::AlignHCenter}, {2, Qt::AlignRight},
        {3, Qt::AlignHCenter}, {7, Qt::AlignLeft},
    };
    for (const Case& c : cases) {
        mDelegate.SetAlignment(c.alignment, "Mark");
        const QStyleOptionViewItem option = OptionFor(1);
        EXPECT_EQ(option.decorationAlignment & Qt::AlignHorizontal_Mask, c.expected) << c.alignment;

        // Where the style actually puts the image in the cell.
        const QRect image =
            QApplication::style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option);
        // An empty rectangle has no meaningful position, so the checks below would prove nothing.
        ASSERT_FALSE(image.isEmpty()) << c.alignment;
        if (c.expected == Qt::AlignHCenter)
            EXPECT_NEAR(image.center().x(), kCellWidth / 2, 2) << c.alignment;
        else if (c.expected == Qt::AlignRight)
            EXPECT_GT(image.left(), kCellWidth / 2) << c.alignment;
        else
            EXPECT_LT(image.right(), kCellWidth / 2) << c.alignment;
    }
}

TEST_F(OMTableViewDelegateTest, ImageColumnWithoutAlignmentIsLeftAligned)
{
    EXPECT_EQ(OptionFor(1).decorationAlignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(OMTableViewDelegateTest, ColumnTitlesAreMacRoman)
{
    // e-acute: 0x8E in Mac OS Roman.
    mModel.setHorizontalHeaderLabels({QStringLiteral("Sc\u00E9ne"), QStringLiteral("Mark")});
    // The literal is split because a hex escape takes in every hex digit after it: written in one
    // piece, the "e" of "ne" would not be reached, but in "\x8Ee" or similar it would be
    // swallowed.
    mDelegate.SetAlignment(2, "Sc\x8E"
                              "ne");
    EXPECT_EQ(OptionFor(0).displayAlignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

} // namespace
