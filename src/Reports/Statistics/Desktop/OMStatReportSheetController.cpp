/*
 * Builds the statistics sheet's controls from top to bottom, a label and three check boxes, and
 * then creates the OMStatReportSheet that works on them.
 */
#include "OMStatReportSheetController.h"

#include "OMStatReportSheet.h"
#include "OMStringConversion.h"
#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

// The box is made without a parent. Qt gives it one through the layout, so the returned pointer is
// only for access and must not be deleted by the caller.
QCheckBox* AddStatBox(QVBoxLayout* layout, const QString& text, const QString& name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

} // namespace

OMStatReportSheetController::OMStatReportSheetController(int commandID, OVSPDocument* document,
                                                         QWidget* parent)
    : OMReportDialogController(
          StdStringToQString(GetResourceString(kOrvaneStatisticsReportNameStr)), parent)
{
    setObjectName(QStringLiteral("ScriptStatisticsSheet"));
    QVBoxLayout* controls = GetControlsLayout();
    mElementsLabel = new QLabel(QStringLiteral("Include:"));
    mElementsLabel->setObjectName(QStringLiteral("elementsLabel"));
    controls->addWidget(mElementsLabel);
    mCharacter =
        AddStatBox(controls, QStringLiteral("Character statistics"), QStringLiteral("character"));
    mScene = AddStatBox(controls, QStringLiteral("Scene statistics"), QStringLiteral("scene"));
    mProfanity = AddStatBox(controls, QStringLiteral("Profanity"), QStringLiteral("profanity"));
    // Comes last because the sheet reaches the boxes through this controller: mCharacter, mScene
    // and mProfanity must be set before any of its accessors runs.
    SetDialog(std::make_unique<OMStatReportSheet>(this, commandID, document));
}

OMStatReportSheetController::~OMStatReportSheetController() = default;
