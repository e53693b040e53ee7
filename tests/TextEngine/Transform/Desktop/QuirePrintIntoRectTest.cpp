// Before any Qt header, whose "slots" macro the fixture's names would meet.
#include "QuireEngineTestSupport.h"

#include "OMScreenplayFont.h"
#include "QuireDesktopDevices.h"
#include "QuireDesktopDrawing.h"
#include "QuireDesktopMeasuring.h"
#include "QuireDevices.h"
#include "QuireLineBuilding.h"
#include "QuirePositions.h"
#include "QuireTransform.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

bool KeepPrintLine(quire_document_ref, quire_line_builder*)
{
    return true;
}

void LeavePrintLine(quire_document_ref, quire_line_builder*, quire_line_piece*, std::int32_t,
                    quire_rect*, par_info*)
{}

// A letter page less one-inch margins: 54 lines of 12 points.
const quire_rect kPageRect{72, 90, 720, 522};
constexpr int kLines = 150;

// A script-like text poured page by page into a PDF and an image.
class QuirePrintIntoRectTest : public QuireEngineFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Set only around Register() and removed right after, so code that runs later in the
        // process does not see it.
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
        qunsetenv("ORVANE_FONTS_DIR");
    }

    QuirePrintIntoRectTest()
    {
        quire_install_platform_measuring(&mGlobals);
        quire_install_platform_drawing(&mGlobals);
        quire_install_platform_text_drawing(&mGlobals);
        mGlobals.default_hooks.place_line = KeepPrintLine;
        mGlobals.default_hooks.adjust_line = LeavePrintLine;
        quire_flush_font_cache();
        // As wide as kPageRect (522 - 90 = 432) and far taller than the 1800 units that 150 lines
        // take, so the document's own area does not cut the text short.
        const quire_rect area{0, 0, 1000000, 432};
        quire_shape shape = quire_new_shape(&mMemory, &area);
        mDocument = quire_new_document(&mGlobals, 0, shape, shape, nullptr, 0);
        quire_dispose_shape(shape);
        StLockedDocument d(mDocument);
        auto* font = reinterpret_cast<quire_font_info*>(quire_memory_data(d->font_table));
        const std::string name = "Courier Orvane";
        // A length byte comes first, 14 here, then the characters without a terminator.
        font->name[0] = static_cast<std::uint8_t>(name.size());
        std::memcpy(font->name + 1, name.data(), name.size());
        auto* style = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        // Has to follow the naming above, because init_style is handed this font entry.
        style->procs.init_style(mDocument, style, font);

        std::string text;
        for (int i = 1; i <= kLines; ++i) {
            // Taken before the line is appended, so index 0 holds the start of the line numbered
            // 1, and mLineStarts[54] is where "INT. ROOM 55" begins.
            mLineStarts.push_back(static_cast<std::int32_t>(text.size()));
            text += (i % 3 == 1 ? "INT. ROOM " : "Line ") + std::to_string(i) + "\r";
        }
        SetText(mDocument, text, {static_cast<std::int32_t>(text.size())});
        quire_forget_doc_positions(d.Get());
    }
    ~QuirePrintIntoRectTest() override
    {
        quire_release_font_entry();
        quire_flush_font_cache();
        quire_dispose_document(mDocument);
    }

    // Prints every page onto the painter's device; answers the first offsets.
    std::vector<std::int32_t> PrintPages(QPainter& painter, QPagedPaintDevice* pages)
    {
        quire_device device{};
        quire_init_device(&mGlobals, &painter, 0, &device);
        std::vector<std::int32_t> firsts;
        std::int32_t offset = 0;
        // quire_print_into_rect answers the offset where the next page begins, or 0 once the text
        // is used up. Since 0 is also the first page's offset, the condition is tested after the
        // call. Without a paged device the loop prints one page and ends.
        do {
            // The writer's first page is already open when painting begins, so newPage() is needed
            // only before the later ones.
            if (!firsts.empty() && pages)
                pages->newPage();
            firsts.push_back(offset);
            offset = quire_print_into_rect(mDocument, &device, offset, &kPageRect, 3);
        } while (offset != 0 && pages);
        quire_dispose_device(&mGlobals, &device);
        return firsts;
    }

    std::vector<std::int32_t> mLineStarts;
    quire_document_ref mDocument = nullptr;
};

TEST_F(QuirePrintIntoRectTest, ThreePagesGoIntoAPdf)
{
    EXPECT_EQ(quire_count_rects(mDocument, &kPageRect), 3);
    EXPECT_EQ(quire_skip_rects(mDocument, 2, &kPageRect), mLineStarts[54]);

    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("print-into-rect.pdf");
    QPdfWriter writer(path);
    // At 72 dots an inch one device unit is one point, so kPageRect applies unscaled.
    writer.setResolution(72);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const auto firsts = PrintPages(painter, &writer);
    // Finishes the PDF, which has to be written out before its size is read below.
    painter.end();
    EXPECT_EQ(firsts, (std::vector<std::int32_t>{0, mLineStarts[54], mLineStarts[108]}));
    EXPECT_GT(QFileInfo(path).size(), 1000);
}

TEST_F(QuirePrintIntoRectTest, APageStartsAtTheRectTop)
{
    QImage image(612, 792, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and inked() counts whatever is not opaque white.
    image.fill(Qt::white);
    QPainter painter(&image);
    quire_device device{};
    quire_init_device(&mGlobals, &painter, 0, &device);
    // The second page: its first line at the rect's top, nothing above it.
    const std::int32_t next =
        quire_print_into_rect(mDocument, &device, mLineStarts[54], &kPageRect, 3);
    quire_dispose_device(&mGlobals, &device);
    painter.end();
    EXPECT_EQ(next, mLineStarts[108]);
    auto inked = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 612; ++x)
                count += image.pixel(x, y) != 0xFFFFFFFF;
        return count;
    };
    // The second page lies 648 units down in the text and has to be moved up to the rect: ink must
    // begin in rows 72 to 83, with none above them and none from row 720 on.
    EXPECT_EQ(inked(0, 72), 0);
    EXPECT_GT(inked(72, 84), 50);
    EXPECT_EQ(inked(720, 792), 0);
}

} // namespace
