/*
 * Shows a font description in pop-ups and style boxes, beside a sample text that follows each
 * choice. The constructor fills the pop-ups and sets them from the description; after that each
 * user change runs through UpdateSampleText, which reads the screen back into the description and
 * applies it to the sample. The description is the caller's and is written to while the dialog is
 * open, so the result of DoFontDialog, not the description, tells whether the choice was
 * confirmed.
 */
#include "OMFontDialog.h"

#include "Filter.h"
#include "FontDialogTables.h"
#include "OMCBundle.h"
#include "OMColorConversion.h"
#include "OMFontMenu.h"
#include "OMInputDialog.h"
#include "OMMenuLookup.h"
#include "OMQuireTextView.h"
#include "OMStringConversion.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "RunDialogModally.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The Format menu, its Font submenu and its Size submenu, by their tags.
constexpr int kFontDialogFormatMenu = -6;
constexpr int kFontDialogFontMenu = 5000;
constexpr int kFontDialogSizeMenu = 5001;
constexpr int kSampleWidth = 178;
constexpr int kSampleHeight = 108;

// Made on first use and shared by all dialogs. It stays empty until SetRunnerForTests fills it;
// DoFontDialog passes it on either way.
OMFontDialog::Runner& FontDialogTestRunner()
{
    static OMFontDialog::Runner runner;
    return runner;
}

OMFontDialog::ColorPanel& FontDialogColorPanel()
{
    static OMFontDialog::ColorPanel panel;
    return panel;
}

QString FontDialogText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The submenu of the Format menu's item with the tag; null without a main
// menu.
QMenu* FontDialogFormatSubmenu(int tag)
{
    QMenu* format = MenuWithTag(kFontDialogFormatMenu);
    if (!format)
        return nullptr;
    for (QAction* item : format->actions())
        if (item->menu() && item->data().toInt() == tag)
            return item->menu();
    return nullptr;
}

QString FontDialogMenuTitle(const QAction& item)
{
    QString title = item.text();
    // In a menu "&&" stands for a plain ampersand, while a combo box shows its text as it is:
    // "B&&W" becomes "B&W". ScreenToFontDesc stores the entry's text as the font, so it has to be
    // the real name.
    title.replace(QLatin1String("&&"), QLatin1String("&"));
    return title;
}

// The style boxes in tag order, with the texts of their tags.
constexpr const char* kStyleBoxKeys[kFontDialogStyleTags] = {
    "kFontDialogBold",
    "kFontDialogItalic",
    "kFontDialogUnderline",
    "kFontDialogStrikeout",
    "kFontDialogAllCaps",
    "kFontDialogSmallCaps",
    "kFontDialogDoubleUnderline",
    "kFontDialogWordUnderline",
    "kFontDialogDottedUnderline",
    "kFontDialogLowerCase",
    "kFontDialogSuperscript",
    "kFontDialogSubscript",
};

} // namespace

// The description must not be null and must outlive the dialog's use of it, since the pointer is
// kept. The order of steps matters: the sample and the entries of the pop-ups have to exist before
// FontDescToScreen, which chooses entries and already updates the sample.
OMFontDialog::OMFontDialog(OVFontDesc* description, bool classicStylesOnly, QWidget* parent)
    : OMWindowController(parent), mFontDescription(description),
      mClassicStylesOnly(classicStylesOnly), mWellColor(description->GetTextColor()),
      mFontPopup(new QComboBox(this)), mSizePopup(new QComboBox(this)),
      mColorPopup(new QComboBox(this)),
      mOkButton(new QPushButton(FontDialogText("kElementsOK"), this)),
      mCancelButton(new QPushButton(FontDialogText("kElementsCancel"), this)),
      mSampleText(std::make_shared<OVQuireText>(nullptr, nullptr)), mSampleView(nullptr)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(FontDialogText("kFontDialogTitle"));
    mSizePopup->setObjectName(QStringLiteral("sizePopUp"));

    auto* pickers = new QFormLayout;
    pickers->addRow(FontDialogText("kFontDialogFont"), mFontPopup);
    pickers->addRow(FontDialogText("kFontDialogSize"), mSizePopup);
    pickers->addRow(FontDialogText("kFontDialogColor"), mColorPopup);

    auto* boxes = new QGridLayout;
    // Tags count from 1, the arrays from 0. Boxes fill columns of six: tag 6 goes to row 5 of
    // column 0, tag 7 to row 0 of column 1.
    for (int tag = 1; tag <= kFontDialogStyleTags; ++tag) {
        auto* box = new QCheckBox(FontDialogText(kStyleBoxKeys[tag - 1]), this);
        box->setProperty("tag", tag);
        mStyleBoxes.push_back(box);
        boxes->addWidget(box, (tag - 1) % 6, (tag - 1) / 6);
        // A click moves a mixed box to on, never back to mixed.
        connect(box, &QCheckBox::clicked, this, [this, box] {
            box->setTristate(false);
            UpdateSampleText(nullptr);
        });
    }

    auto* sampleHolder = new QWidget(this);
    sampleHolder->setFixedSize(kSampleWidth, kSampleHeight);
    mSampleView = new OMQuireTextView(sampleHolder);
    mSampleView->setFixedSize(kSampleWidth, kSampleHeight);
    mSampleView->setFocusPolicy(Qt::NoFocus);
    mSampleView->SetText(mSampleText);
    mSampleText->ReplaceText(OVString(OVXMLStringKey("kFontDialogSample")).mString,
                             OVDocumentRangeSpec(), false, false);
    mSampleText->SetReadOnly(true);

    auto* top = new QHBoxLayout;
    top->addLayout(pickers);
    top->addWidget(sampleHolder);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    BuildFontMenu();
    BuildSizeMenu();
    BuildColorMenu();
    FontDescToScreen();
    if (mClassicStylesOnly)
        DisableNonClassicStyles();

    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so choosing
    // entries from code starts no update.
    for (QComboBox* popup : {mFontPopup, mSizePopup, mColorPopup})
        connect(popup, qOverload<int>(&QComboBox::activated), this,
                [this, popup](int) { UpdateSampleText(popup); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

OMFontDialog::~OMFontDialog()
{
    // The view lets go of the text before the text goes.
    if (mSampleView)
        mSampleView->SetText({});
}

QCheckBox* OMFontDialog::GetStyleBox(int tag) const
{
    return tag >= 1 && tag <= kFontDialogStyleTags ? mStyleBoxes[tag - 1] : nullptr;
}

void OMFontDialog::BuildFontMenu()
{
    mFontPopup->clear();
    // Declared out here because fonts may point to it until the loop below is done.
    QMenu fallback;
    QMenu* fonts = FontDialogFormatSubmenu(kFontDialogFontMenu);
    if (!fonts || fonts->actions().isEmpty()) {
        // Without the program's menus: the families the Font menu lists.
        FillFontMenu(fallback, kFontDialogFontMenu);
        fonts = &fallback;
    }
    for (const QAction* item : fonts->actions())
        if (!item->isSeparator())
            mFontPopup->addItem(FontDialogMenuTitle(*item));
}

void OMFontDialog::BuildSizeMenu()
{
    mSizePopup->clear();
    if (QMenu* sizes = FontDialogFormatSubmenu(kFontDialogSizeMenu)) {
        for (const QAction* item : sizes->actions()) {
            // Only the entries above the menu's first separator are taken as sizes.
            if (item->isSeparator())
                break;
            mSizePopup->addItem(FontDialogMenuTitle(*item));
        }
    } else {
        // Without the program's menus: the Size menu's sizes.
        for (const char* size : {"9", "10", "11", "12", "14", "18", "24", "36"})
            mSizePopup->addItem(QString::fromLatin1(size));
    }
    // From here on the last entry is Other and the one before it the separator; later code counts
    // back from the end and relies on this.
    mSizePopup->insertSeparator(mSizePopup->count());
    mSizePopup->addItem(FontDialogText("kFontDialogOther"));
}

void OMFontDialog::BuildColorMenu()
{
    mColorPopup->clear();
    const OMCBundle bundle;
    for (const FontDialogColor& color : FontDialogColors()) {
        QIcon pill;
        if (bundle.IsValid())
            pill = QIcon(QPixmap(QString::fromStdString(bundle.GetPath() + "/Images/" +
                                                        FontDialogColorImage(color.mName))));
        mColorPopup->addItem(pill, QString::fromLatin1(color.mName));
    }
    mColorPopup->insertSeparator(mColorPopup->count());
    mColorPopup->addItem(FontDialogText("kFontDialogOther"));
}

void OMFontDialog::FontDescToScreen()
{
    const QString family = StdStringToQString(mFontDescription->GetFont());
    int index = mFontPopup->findText(family, Qt::MatchExactly);
    if (index < 0) {
        // A family the menu does not list is still shown as the title.
        mFontPopup->addItem(family);
        index = mFontPopup->count() - 1;
    }
    mFontPopup->setCurrentIndex(index);

    const QString size = QString::number(mFontDescription->GetSize());
    index = mSizePopup->findText(size, Qt::MatchExactly);
    if (index < 0) {
        // The new size goes in just above the separator. With 8 sizes there are 10 entries: it is
        // inserted at 8, the count becomes 11, and 11 - 3 is 8 again.
        mSizePopup->insertItem(mSizePopup->count() - 2, size);
        index = mSizePopup->count() - 3;
    }
    mSizePopup->setCurrentIndex(index);

    const std::string colorName = FontDialogColorName(mFontDescription->GetTextColor());
    // A color without a name in the table selects Other, the last entry; its value is in
    // mWellColor, which the constructor took from the description.
    index = colorName.empty() ? mColorPopup->count() - 1
                              : mColorPopup->findText(QString::fromLatin1(colorName.c_str()));
    mColorPopup->setCurrentIndex(index);

    SetStyleToCheckBox();
    UpdateSampleText(nullptr);
}

// A style that is set but not valid counts as mixed and shows half checked; one that is not set
// shows unchecked, valid or not. Only mixed boxes get three states, so a click cannot bring any
// other box into the middle one. setCheckState does not emit clicked, so the sample waits for
// FontDescToScreen.
void OMFontDialog::SetStyleToCheckBox()
{
    const std::int32_t style = mFontDescription->GetStyle();
    const std::int32_t valid = mFontDescription->GetValidStyles();
    for (QCheckBox* box : mStyleBoxes) {
        const std::int32_t bits = FontDialogStyleBits(box->property("tag").toInt());
        if ((style & bits) == 0) {
            box->setTristate(false);
            box->setCheckState(Qt::Unchecked);
        } else if ((valid & bits) != 0) {
            box->setTristate(false);
            box->setCheckState(Qt::Checked);
        } else {
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        }
    }
}

std::int32_t OMFontDialog::GetStyleFromCheckBox() const
{
    std::int32_t style = 0;
    // A half-checked box adds no bits, just like an unchecked one. Disabled boxes are still read,
    // so a checked style stays on even when its box is locked.
    for (const QCheckBox* box : mStyleBoxes)
        if (box->checkState() == Qt::Checked)
            style |= FontDialogStyleBits(box->property("tag").toInt());
    return style;
}

// Compares style bits as numbers, which works only while the classic styles have the lowest bits.
// The check states are left alone.
void OMFontDialog::DisableNonClassicStyles()
{
    for (QCheckBox* box : mStyleBoxes)
        if (FontDialogStyleBits(box->property("tag").toInt()) > kLargestClassicStyle)
            box->setEnabled(false);
}

// A name outside the table gives the color last picked through Other, or the description's first
// color if none was picked.
OVColor OMFontDialog::GetColorFromPopUp(const std::string& name) const
{
    for (const FontDialogColor& color : FontDialogColors())
        if (name == color.mName)
            return color.mColor;
    return mWellColor;
}

// The first assignment replaces the whole description, so font, size and color have to be set
// after it or they would be lost.
void OMFontDialog::ScreenToFontDesc()
{
    *mFontDescription = OVFontDesc::MakeStyle(GetStyleFromCheckBox());
    mFontDescription->SetFont(QStringToStdString(mFontPopup->currentText()));
    mFontDescription->SetSize(mSizePopup->currentText().toInt());
    const bool other = mColorPopup->currentIndex() == mColorPopup->count() - 1;
    mFontDescription->SetTextColor(
        other ? mWellColor : GetColorFromPopUp(QStringToStdString(mColorPopup->currentText())));
}

// The sender is null for style boxes and the first filling. The option window runs first, because
// it may change the chosen entry or mWellColor, and ScreenToFontDesc reads both.
void OMFontDialog::UpdateSampleText(QComboBox* sender)
{
    // The font pop-up has no Other entry: its last family passes this test too, and
    // ShowOptionWindow does nothing for it.
    if (sender && sender->currentIndex() == sender->count() - 1)
        ShowOptionWindow(sender);
    ScreenToFontDesc();
    mSampleText->Lock();
    mSampleText->SetFontDesc(*mFontDescription, OVDocumentRangeSpec(), false, false);
    mSampleText->Unlock(true);
    mSampleView->update();
}

void OMFontDialog::ShowOptionWindow(QComboBox* sender)
{
    if (sender == mSizePopup) {
        const Filter digits(Filter::kNumberKind, Filter::kNoMaxLength);
        OMInputDialog input(digits);
        input.SetTitle(OVString(OVXMLStringKey("kFontDialogSizeTitle")).mString);
        input.SetPrompt(OVString(OVXMLStringKey("kFontDialogSizeTitle")).mString);
        input.SetStringValue(std::to_string(mFontDescription->GetSize()));
        input.Run();
        // Confirmed or not, the field becomes the size: it starts with the
        // current one, so cancelling keeps it.
        const QString size = StdStringToQString(input.GetStringValue());
        int index = mSizePopup->findText(size, Qt::MatchExactly);
        // A match on the separator or on Other is not a size. With 10 entries, indexes 8 and 9 are
        // ruled out and the text becomes a new entry.
        if (index < 0 || index >= mSizePopup->count() - 2) {
            mSizePopup->insertItem(mSizePopup->count() - 2, size);
            index = mSizePopup->count() - 3;
        }
        mSizePopup->setCurrentIndex(index);
        return;
    }
    if (sender == mColorPopup) {
        OVColor picked = mWellColor;
        bool chosen = false;
        if (FontDialogColorPanel()) {
            chosen = FontDialogColorPanel()(mWellColor, picked);
        } else {
            // Cancelling returns an invalid color. mWellColor then keeps its value, and as the
            // pop-up stays on Other, that value is the text color.
            const QColor color = QColorDialog::getColor(ToQColor(mWellColor), this);
            chosen = color.isValid();
            if (chosen)
                picked = FromQColor(color);
        }
        if (chosen)
            mWellColor = picked;
    }
}

bool OMFontDialog::DoFontDialog()
{
    // Set before the dialog is shown, as Qt applies a changed modality only at the next show.
    // Without a parent there is no window to block, so the whole program is blocked.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return RunDialogModally(*this, FontDialogTestRunner());
}

void OMFontDialog::Ok()
{
    ScreenToFontDesc();
    accept();
}

// The description is not put back; it holds what the screen last gave. A caller that may need the
// old font works on a copy, as OVElementsDialog::OnSetFont does.
void OMFontDialog::Cancel()
{
    reject();
}

void OMFontDialog::SetRunnerForTests(Runner runner)
{
    FontDialogTestRunner() = std::move(runner);
}

// Setting an empty panel brings QColorDialog back.
void OMFontDialog::SetColorPanelForTests(ColorPanel panel)
{
    FontDialogColorPanel() = std::move(panel);
}
