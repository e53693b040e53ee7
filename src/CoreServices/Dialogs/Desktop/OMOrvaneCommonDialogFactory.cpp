/*
 * Builds the program's standard dialogs and, for fonts, runs one on the spot. The create methods
 * pass their arguments to a new dialog object, which the caller owns and has yet to run. The font
 * path turns the description into a QFont, shows a dialog on it and writes an accepted choice
 * back. An installed font dialog replaces that whole path, while a test runner replaces just the
 * exec() inside it. Both are static, so they apply to every factory.
 */
#include "OMOrvaneCommonDialogFactory.h"

#include "OMChooseDialog.h"
#include "OMGenericSaveAsDialog.h"
#include "OMIndeterminateProgressDlg.h"
#include "OMSaveAsDialog.h"
#include "OMStringConversion.h"
#include "OVFontDesc.h"

#include <QFont>
#include <QFontDialog>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

std::function<bool(QFontDialog&)>& FontDialogRunner()
{
    static std::function<bool(QFontDialog&)> runner;
    return runner;
}

OMOrvaneCommonDialogFactory::FontDialog& InstalledFontDialog()
{
    static OMOrvaneCommonDialogFactory::FontDialog dialog;
    return dialog;
}

// The style bits the dialog shows; the others pass through untouched.
constexpr std::int32_t kDialogStyles =
    kBoldStyle | kItalicStyle | kUnderlineStyle | kStrikeoutStyle;

QFont ToQFont(const OVFontDesc& desc)
{
    QFont font(StdStringToQString(desc.GetFont()));
    // The sign of the size is dropped, so -12 shows as 12 points; a size of 0 leaves QFont's own
    // default.
    const int size = std::abs(desc.GetSize());
    if (size > 0)
        font.setPointSize(size);
    font.setBold(desc.HasStyle(kBoldStyle));
    font.setItalic(desc.HasStyle(kItalicStyle));
    font.setUnderline(desc.HasStyle(kUnderlineStyle));
    font.setStrikeOut(desc.HasStyle(kStrikeoutStyle));
    return font;
}

// Writes the family, size and four styles back into the description, replacing the old values even
// where the user changed nothing.
void TakeChoice(const QFont& font, OVFontDesc& desc)
{
    desc.SetFont(QStringToStdString(font.family()));
    // The description holds whole points, so 10.5 is stored as 11.
    desc.SetSize(static_cast<std::int32_t>(std::lround(font.pointSizeF())));
    // Collects the four styles afresh, so one the user switched off is cleared below: bold plus
    // some other bit, with only italic chosen, ends as italic plus that other bit.
    std::int32_t chosen = 0;
    if (font.bold())
        chosen |= kBoldStyle;
    if (font.italic())
        chosen |= kItalicStyle;
    if (font.underline())
        chosen |= kUnderlineStyle;
    if (font.strikeOut())
        chosen |= kStrikeoutStyle;
    // The base setter stores the word without narrowing the mask to it.
    desc.OVFontSpec::SetStyle((desc.GetStyle() & ~kDialogStyles) | chosen);
    // All four become valid, the ones left off too, so that "not bold" counts as a choice.
    desc.SetValidStyles(desc.GetValidStyles() | kDialogStyles);
}

} // namespace

OMOrvaneCommonDialogFactory::~OMOrvaneCommonDialogFactory() = default;

bool OMOrvaneCommonDialogFactory::RunFontDialog(OVFontDesc& desc, int flag)
{
    // The installed dialog comes before the test runner, gets the caller's description itself and
    // has its answer returned unchanged. It is also the only user of the flag.
    if (InstalledFontDialog())
        return InstalledFontDialog()(desc, flag);
    QFontDialog dialog;
    dialog.setCurrentFont(ToQFont(desc));
    dialog.setWindowModality(Qt::ApplicationModal);
    const bool accepted =
        FontDialogRunner() ? FontDialogRunner()(dialog) : dialog.exec() == QDialog::Accepted;
    // After a cancel the description is left exactly as the caller passed it.
    if (accepted)
        TakeChoice(dialog.currentFont(), desc);
    return accepted;
}

std::unique_ptr<OVSaveAsDialog> OMOrvaneCommonDialogFactory::CreateSaveAsDialog(
    OVDocument* document, const std::vector<std::string>& descriptions,
    const std::vector<std::string>& extensions, const std::string& title, const std::string& name)
{
    return std::make_unique<OMSaveAsDialog>(document, descriptions, extensions, title, name);
}

std::unique_ptr<OVGenericSaveAsDialog>
OMOrvaneCommonDialogFactory::CreateGenericSaveAsDialog(const std::string& name)
{
    return std::make_unique<OMGenericSaveAsDialog>(name);
}

std::unique_ptr<OVChooseDialog>
OMOrvaneCommonDialogFactory::CreateChooseDialog(const std::string& title, const std::string& prompt)
{
    return std::make_unique<OMChooseDialog>(title, prompt);
}

std::unique_ptr<OVIndeterminateProgressDlg>
OMOrvaneCommonDialogFactory::CreateIndeterminateProgressDialog(const std::string& title,
                                                               const std::string& message,
                                                               bool showCancel)
{
    // The last argument makes it modal: Show will block until the run ends.
    return std::make_unique<OMIndeterminateProgressDlg>(title, message, showCancel, true);
}

std::unique_ptr<OVIndeterminateProgressDlg>
OMOrvaneCommonDialogFactory::CreateModelessProgressDialog(const std::string& title,
                                                          const std::string& message,
                                                          bool showCancel)
{
    // Not modal: Show returns at once, and the window goes when the caller destroys the dialog.
    return std::make_unique<OMIndeterminateProgressDlg>(title, message, showCancel, false);
}

void OMOrvaneCommonDialogFactory::SetFontDialog(FontDialog dialog)
{
    InstalledFontDialog() = std::move(dialog);
}

void OMOrvaneCommonDialogFactory::SetFontDialogRunnerForTests(
    std::function<bool(QFontDialog&)> runner)
{
    FontDialogRunner() = std::move(runner);
}
