/*
 * Shows a document's pages in a modal preview with a slider, a page field and a print button. The
 * preview object holds the current page, counted from 0; the view draws from it, and the slider
 * and field are kept in step with it. Slider moves and the field's arrow keys pass through
 * SliderMoved, while a typed page label is looked up by the preview. Signals are blocked where one
 * control sets another, so that a change is not handled twice.
 */
#include "OMPrintPreviewDialog.h"

#include "OMDocument.h"
#include "OMPrintArea.h"
#include "OMPrintPreviewView.h"
#include "OMStringConversion.h"
#include "OVAdditionalStrings.h"
#include "OVMultiPageText.h"
#include "OVPrintPreview.h"
#include "OVQuireDocument.h"
#include "OVString.h"
#include "OVStringResourceMgr.h"
#include "OVXMLStringKey.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QString PreviewText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

std::function<void()>& Beeper()
{
    static std::function<void()> sBeeper;
    return sBeeper;
}

// An installed beeper takes the place of the system sound.
void Beep()
{
    if (Beeper())
        Beeper()();
    else
        QApplication::beep();
}

} // namespace

// The view is built on *mPreview, and members are initialised in the order of their declaration,
// so mPreview has to be declared ahead of mView.
OMPrintPreviewDialog::OMPrintPreviewDialog(OVQuireDocument& document,
                                           const OVGenericRect<int>& paper, QWidget* parent)
    : QDialog(parent), mDocument(document), mPreview(std::make_unique<OVPrintPreview>(document)),
      mView(new OMPrintPreviewView(*mPreview, paper, this)),
      mSlider(new QSlider(Qt::Vertical, this)), mPageField(new QLineEdit(this)),
      mSinglePage(new QCheckBox(PreviewText("kPrintPreviewSinglePage"), this)),
      mPrintButton(new QPushButton(PreviewText("kPrintPreviewPrint"), this)),
      mCloseButton(new QPushButton(PreviewText("kPrintPreviewClose"), this))
{
    setObjectName(QStringLiteral("PrintPreviewDialog"));
    setWindowTitle(StdStringToQString(GetResourceString(kAdditionalPrintPreviewTextStr)));
    setModal(true);

    auto* strip = new QWidget(this);
    strip->setFixedWidth(kControlStripWidth);
    auto* controls = new QVBoxLayout(strip);
    controls->setContentsMargins(2, 10, 2, 10);
    controls->addWidget(mSlider, 1, Qt::AlignHCenter);
    controls->addWidget(mPageField);
    controls->addWidget(mSinglePage);
    controls->addWidget(mPrintButton);
    controls->addWidget(mCloseButton);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView, 1);
    layout->addWidget(strip);

    // Turned round: the first page at the top.
    mSlider->setInvertedAppearance(true);
    // Page Up and the wheel turned upwards now lower the value, towards the first page, to match
    // the turned scale.
    mSlider->setInvertedControls(true);
    mSlider->setRange(0, mPreview->GetLastPage());
    mPageField->setAlignment(Qt::AlignCenter);
    // The filter lets the arrow and paging keys turn pages while the field has the focus.
    mPageField->installEventFilter(this);
    // An auto-default button could be pressed by Return in the page field, which would print or
    // close instead of going to the page.
    mPrintButton->setAutoDefault(false);
    mCloseButton->setAutoDefault(false);

    // Opens on the page it shows, not on the first.
    const int current = mPreview->GetCurrentPage();
    mSlider->setValue(std::min(current, mPreview->GetLastPage()));
    mPageField->setText(QString::number(current + 1));

    // Connected after the slider has its starting value, so that setting it does not run
    // SliderMoved.
    connect(mSlider, &QSlider::valueChanged, this, [this](int value) { SliderMoved(value); });
    connect(mPageField, &QLineEdit::returnPressed, this, [this] { PageFieldEntered(); });
    connect(mSinglePage, &QCheckBox::toggled, this,
            [this](bool single) { mView->SetTwoPage(!single); });
    connect(mPrintButton, &QPushButton::clicked, this, [this] { Print(); });
    connect(mCloseButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Child widgets are otherwise deleted by the base class, after this class's members are gone; the
// view would then outlive mPreview. Deleting it here also takes it off the parent's list of
// children, so it is not deleted twice.
OMPrintPreviewDialog::~OMPrintPreviewDialog()
{
    // The view goes before the preview it draws.
    delete mView;
    mView = nullptr;
}

void OMPrintPreviewDialog::ShowPrintPreview(OVQuireDocument& document,
                                            const OVGenericRect<int>& paper, QWidget* parent)
{
    OMPrintPreviewDialog dialog(document, paper, parent);
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        dialog.setGeometry(screen->availableGeometry());
    // Maximised, the window manager fits its frame into the area too.
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

// Does nothing for a document that is not an OVQuireDocument. The paper comes from the print
// information if both its sides are above zero.
void OMPrintPreviewDialog::ShowPrintPreview(OMDocument& document, QWidget* parent)
{
    auto* text = dynamic_cast<OVQuireDocument*>(document.GetDocument());
    if (!text)
        return;
    OVGenericRect<int> paper = OMPrintArea::GetPaperRectOf(document.GetPrintInformation());
    // Without a print record to ask, the paper the pages are laid out on.
    if (paper.mWidth <= 0 || paper.mHeight <= 0)
        if (OVMultiPageText* pages = text->GetMultiPageText())
            paper = OVGenericRect<int>(0, 0, static_cast<int>(pages->GetPaperWidth()),
                                       static_cast<int>(pages->GetPaperHeight()));
    ShowPrintPreview(*text, paper, parent);
}

void OMPrintPreviewDialog::SetBeeperForTests(std::function<void()> beeper)
{
    Beeper() = std::move(beeper);
}

// The field shows pages counted from 1, so slider value 4 is shown as 5.
void OMPrintPreviewDialog::SliderMoved(int value)
{
    mPreview->SetCurrentPage(value);
    mPageField->setText(QString::number(value + 1));
    mView->update();
}

void OMPrintPreviewDialog::PageFieldEntered()
{
    const std::string label = QStringToStdString(mPageField->text());
    if (label.empty())
        return;
    // The entry is matched as a label, not converted to a number. A negative result means no page
    // has it: the beep sounds and the current page stays.
    const int page = mPreview->FindPageByLabel(label);
    if (page < 0) {
        Beep();
        return;
    }
    mPreview->SetCurrentPage(page);
    // Without the block, SliderMoved would replace the typed label by the page's position: a label
    // "12A" at index 12 would turn into 13.
    const QSignalBlocker quiet(mSlider);
    mSlider->setValue(page);
    mView->update();
}

// Values beyond the ends stop there: with a range of 0 to 9, a request for 10 gives 9. SliderMoved
// is called directly because setValue reports nothing when the value stays the same; this way the
// field is rewritten at the ends too, replacing anything half typed.
void OMPrintPreviewDialog::StepSlider(int value)
{
    const int bounded = std::clamp(value, mSlider->minimum(), mSlider->maximum());
    const QSignalBlocker quiet(mSlider);
    mSlider->setValue(bounded);
    SliderMoved(bounded);
}

// Returning true keeps a handled key from the line edit, where Home and End would move the cursor.
// Other keys go on to the base class, so typing still works.
bool OMPrintPreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mPageField && event->type() == QEvent::KeyPress) {
        const int value = mSlider->value();
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            StepSlider(value - 1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            StepSlider(value + 1);
            return true;
        case Qt::Key_Home:
            StepSlider(mSlider->minimum());
            return true;
        case Qt::Key_End:
            StepSlider(mSlider->maximum());
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Printing is started while the preview is still open; the dialog closes once the call returns.
void OMPrintPreviewDialog::Print()
{
    mDocument.Print();
    accept();
}
