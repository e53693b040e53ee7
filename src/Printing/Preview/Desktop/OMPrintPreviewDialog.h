#pragma once

#include "OVGenericRect.h"

#include <QDialog>

#include <functional>
#include <memory>

class OMDocument;
class OMPrintPreviewView;
class OVPrintPreview;
class OVQuireDocument;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

// The print preview window: the pages on the left, and in a strip of 90
// points on the right the page slider (first page at the top), the page
// field, the single-page check box, Print and Close. It runs modal over the
// screen's free area; while it is open the document shows on pages and a
// script hides its notes and omitted-scene markers.
class OMPrintPreviewDialog : public QDialog
{
public:
    static constexpr int kControlStripWidth = 90;

    // The paper is the document's, in points at 0, 0.
    OMPrintPreviewDialog(OVQuireDocument& document, const OVGenericRect<int>& paper,
                         QWidget* parent = nullptr);
    // Ends the preview: the document's text as it was before.
    ~OMPrintPreviewDialog() override;

    // Opens the window over the screen's free area and runs it; the
    // document's print road runs from it while it stays open.
    static void ShowPrintPreview(OVQuireDocument& document, const OVGenericRect<int>& paper,
                                 QWidget* parent);

    // The same over a text document's own paper; nothing for another kind
    // of document.
    static void ShowPrintPreview(OMDocument& document, QWidget* parent);

    OVPrintPreview& GetPreview() const { return *mPreview; }
    OMPrintPreviewView* GetView() const { return mView; }
    QSlider* GetSlider() const { return mSlider; }
    QLineEdit* GetPageField() const { return mPageField; }
    QCheckBox* GetSinglePageCheck() const { return mSinglePage; }
    QPushButton* GetPrintButton() const { return mPrintButton; }
    QPushButton* GetCloseButton() const { return mCloseButton; }

    // The beep of an unknown label; the system's beep unless a test
    // counts them.
    static void SetBeeperForTests(std::function<void()> beeper);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SliderMoved(int value);
    void PageFieldEntered();
    void StepSlider(int value);
    void Print();

    OVQuireDocument& mDocument;
    std::unique_ptr<OVPrintPreview> mPreview;
    OMPrintPreviewView* mView;
    QSlider* mSlider;
    QLineEdit* mPageField;
    QCheckBox* mSinglePage;
    QPushButton* mPrintButton;
    QPushButton* mCloseButton;
};
