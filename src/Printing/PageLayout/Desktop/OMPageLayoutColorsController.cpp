/*
 * Copies three colours from the text into colour wells and, on Save, back again. Picking a colour
 * changes only its well, so the text keeps its own colours until Save is called.
 */
#include "OMPageLayoutColorsController.h"

#include "OMColorWell.h"
#include "OMStringConversion.h"
#include "OVQuireText.h"
#include "PageSetupText.h"

#include <QFormLayout>

OMPageLayoutColorsController::OMPageLayoutColorsController(QWidget* parent)
    : QWidget(parent), mBackground(new OMColorWell(this)), mText(new OMColorWell(this)),
      mInvisibles(new OMColorWell(this))
{
    mBackground->setObjectName(QStringLiteral("backgroundColorWell"));
    mText->setObjectName(QStringLiteral("textColorWell"));
    mInvisibles->setObjectName(QStringLiteral("invisiblesColorWell"));
    auto* layout = new QFormLayout(this);
    layout->addRow(PageSetupText("kPageLayoutBackgroundColor"), mBackground);
    layout->addRow(PageSetupText("kPageLayoutTextColor"), mText);
    layout->addRow(PageSetupText("kPageLayoutInvisiblesColor"), mInvisibles);
}

OMPageLayoutColorsController::~OMPageLayoutColorsController() = default;

void OMPageLayoutColorsController::SetText(OVQuireText* text)
{
    // Kept even when null, which turns a later Save into a no-op; the wells then go on showing the
    // colours they had.
    mQuireText = text;
    if (!text)
        return;
    mBackground->SetColor(text->GetBackgroundColor());
    mText->SetColor(text->GetTextColor());
    mInvisibles->SetColor(text->GetInvisiblesColor());
}

void OMPageLayoutColorsController::Save()
{
    if (!mQuireText)
        return;
    // All three are written back, whether or not the user changed them.
    mQuireText->SetBackgroundColor(mBackground->GetColor());
    mQuireText->SetTextColor(mText->GetColor());
    mQuireText->SetInvisiblesColor(mInvisibles->GetColor());
}

void OMPageLayoutColorsController::CloseColorDialogs()
{
    // A well without an open dialog ignores the call, so this may be called at any time.
    for (OMColorWell* well : {mBackground, mText, mInvisibles})
        well->CloseColorDialog();
}
