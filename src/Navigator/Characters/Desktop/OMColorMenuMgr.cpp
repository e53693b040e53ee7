/*
 * Supplies the Qt parts of the colour menu: a dialog for a free choice of colour and menu items
 * that carry a picture. Colours pass between OVColor and QColor with 16 bits per channel, so no
 * precision is lost on the way.
 */
#include "OMColorMenuMgr.h"

#include "ColorMenuColors.h"
#include "OMContextMenuItem.h"

#include <QColor>
#include <QColorDialog>

bool OMColorMenuMgr::PickCustomColor(const OVColor& current, OVColor& picked)
{
    QColorDialog panel(QColor::fromRgba64(static_cast<quint16>(current.GetRed()),
                                          static_cast<quint16>(current.GetGreen()),
                                          static_cast<quint16>(current.GetBlue())));
    panel.setObjectName(QStringLiteral("ColorAccessory"));
    panel.setOption(QColorDialog::DontUseNativeDialog);
    panel.setWindowModality(Qt::ApplicationModal);
    // On Cancel the picked colour is left untouched, so callers must look at the result first.
    if (panel.exec() != QDialog::Accepted)
        return false;
    // The dialog may hold its colour in another model such as HSV, hence toRgb before the channels
    // are read; alpha is dropped.
    const QRgba64 chosen = panel.selectedColor().toRgb().rgba64();
    picked = OVColor(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

std::shared_ptr<OVContextMenuItem> OMColorMenuMgr::CreateColorItem(const std::string& title,
                                                                   int commandId, bool checked)
{
    // The pictures stand in the resources' "Images" folder.
    const std::string image = GetHighlightImageName(commandId);
    // A command without a picture keeps an empty name, since a bare folder prefix would look like
    // a path.
    return std::make_shared<OMContextMenuItem>(title, commandId, true, checked,
                                               image.empty() ? image : "Images/" + image, "");
}
