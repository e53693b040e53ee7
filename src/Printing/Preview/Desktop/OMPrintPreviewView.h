#pragma once

#include "OVGenericRect.h"

#include <QWidget>

class OVPrintPreview;
class QPainter;

// The pages of the print preview: the current page alone, or with the next
// one beside it, each as a white sheet with a soft shadow on the system's
// grey, shrunk to fit its half.
class OMPrintPreviewView : public QWidget
{
public:
    // The preview is not owned; the paper is in points at 0, 0.
    OMPrintPreviewView(OVPrintPreview& preview, const OVGenericRect<int>& paper,
                       QWidget* parent = nullptr);
    ~OMPrintPreviewView() override;

    bool IsTwoPage() const { return mTwoPage; }
    void SetTwoPage(bool twoPage);
    const OVGenericRect<int>& GetPaper() const { return mPaper; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPage(QPainter& painter, const OVGenericRect<int>& rect, int page) const;

    OVPrintPreview& mPreview;
    OVGenericRect<int> mPaper;
    bool mTwoPage = true;
};
