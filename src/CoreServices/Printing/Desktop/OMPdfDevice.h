#pragma once

#include "OMGlyphDevice.h"

#include <QSizeF>

#include <memory>
#include <string>

class QPaintEngine;

// A PDF file made in memory, page after page, through a QPainter. Text goes
// in as text in the fonts it is drawn in: one show command a run, each font
// embedded whole once with its widths and a map back to the characters, so
// the file's text copies and searches as typed. Each page's drawing is
// compressed. Device units are points from the page's top-left corner.
class OMPdfDevice : public OMGlyphDevice
{
public:
    explicit OMPdfDevice(const QSizeF& pageSize);
    ~OMPdfDevice() override;
    OMPdfDevice(const OMPdfDevice&) = delete;
    OMPdfDevice& operator=(const OMPdfDevice&) = delete;

    void SetTitle(const QString& title);
    void SetCreator(const QString& creator);
    // Ends the page being drawn and begins another of the size, in points.
    void NewPage(const QSizeF& pageSize);
    // The whole file; the painter must have ended. The device takes no more
    // drawing after.
    std::string Finish();
    // The glyph runs whose font had no outlines to embed: they were drawn
    // as shapes, and their text is not in the file.
    int OutlinedRuns() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;
    void DrawGlyphs(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                    const QString& text) override;

private:
    class Writer;
    class Engine;
    std::unique_ptr<Writer> mWriter;
    std::unique_ptr<Engine> mEngine;
};
