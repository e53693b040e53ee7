/*
 * Paints the preview's current page, alone or with the next one in the right half. Each page goes
 * through DrawPage: the paper is fitted to its area, shadow and white sheet are drawn, then the
 * preview's bitmap of the page is scaled onto the sheet. The page number is read from the preview
 * during painting, so a page change there needs an update() here to show.
 */
#include "OMPrintPreviewView.h"

#include "OMGraphicsImp.h"
#include "OVGraphics.h"
#include "OVPrintPreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The sheet's shadow: a little left and down, blurred over 3.5 points,
// black at 0.3.
constexpr qreal kShadowX = -1.9;
constexpr qreal kShadowY = 0.5;
constexpr qreal kShadowBlur = 3.5;
constexpr qreal kShadowOpacity = 0.3;
constexpr int kShadowSteps = 7;

// Draws the rings from the outermost, 3.5 points out at alpha 0.012, to the innermost, 0.5 points
// out at 0.086. Under the sheet all seven overlap, and the factor 2 makes up for the fade, so they
// blend to about 0.30, the wanted opacity.
void DrawShadow(QPainter& painter, const QRectF& sheet)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF shadow = sheet.translated(kShadowX, kShadowY);
    // Rings that fade outwards stand in for the blur.
    for (int step = kShadowSteps; step >= 1; --step) {
        const qreal grow = kShadowBlur * step / kShadowSteps;
        const qreal alpha =
            kShadowOpacity * (1.0 - static_cast<qreal>(step - 1) / kShadowSteps) / kShadowSteps * 2;
        QPainterPath path;
        path.addRoundedRect(shadow.adjusted(-grow, -grow, grow, grow), grow, grow);
        painter.fillPath(path, QColor::fromRgbF(0, 0, 0, alpha));
    }
    painter.restore();
}

} // namespace

OMPrintPreviewView::OMPrintPreviewView(OVPrintPreview& preview, const OVGenericRect<int>& paper,
                                       QWidget* parent)
    : QWidget(parent), mPreview(preview), mPaper(paper)
{
    setObjectName(QStringLiteral("PrintPreviewView"));
}

OMPrintPreviewView::~OMPrintPreviewView() = default;

void OMPrintPreviewView::SetTwoPage(bool twoPage)
{
    mTwoPage = twoPage;
    update();
}

void OMPrintPreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int current = mPreview.GetCurrentPage();
    if (!mTwoPage) {
        DrawPage(painter, OVGenericRect<int>(0, 0, width(), height()), current);
        return;
    }
    // When the last page is current, the right half asks for an index past the end.
    const int half = width() / 2;
    DrawPage(painter, OVGenericRect<int>(0, 0, half, height()), current);
    DrawPage(painter, OVGenericRect<int>(half, 0, half, height()), current + 1);
}

void OMPrintPreviewView::DrawPage(QPainter& painter, const OVGenericRect<int>& rect, int page) const
{
    const OVGenericRect<int> sheet = OVPrintPreview::FitSheet(rect, mPaper);
    const QRectF sheetRect(sheet.mX, sheet.mY, sheet.mWidth, sheet.mHeight);
    DrawShadow(painter, sheetRect);
    painter.fillRect(sheetRect, Qt::white);
    std::unique_ptr<OVGraphics> picture = mPreview.MakePagePicture(page, mPaper);
    // Without a picture the blank white sheet with its shadow stays.
    if (!picture)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, width(), height())));
    // The picture has the paper's full size and is scaled to the sheet here, hence the smooth
    // transform.
    graphics.DrawGraphics(*picture, 0, sheet);
    painter.restore();
}
