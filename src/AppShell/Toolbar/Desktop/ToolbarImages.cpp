/*
 * Loads toolbar pictures from the resource bundle and keeps the name of the shown picture as a
 * dynamic property on its action, where it can be read back to derive the next one.
 */
#include "ToolbarImages.h"

#include "OMCBundle.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVariant>

namespace {

constexpr const char* kToolbarImageNameProperty = "orvaneImageName";

} // namespace

QImage LoadToolbarImage(const std::string& name)
{
    const OMCBundle bundle;
    if (!bundle.IsValid() || name.empty())
        return QImage();
    const std::string path = bundle.GetPath() + "/Images/" + name + ".png";
    return QImage(QString::fromStdString(path));
}

void SetToolbarImageName(QAction& item, const std::string& name)
{
    item.setProperty(kToolbarImageNameProperty, QString::fromStdString(name));
}

std::string GetToolbarImageName(const QAction& item)
{
    // An action that was never given a name yields an empty string.
    return item.property(kToolbarImageNameProperty).toString().toStdString();
}

void ShowToolbarImage(QAction& item, const std::string& name)
{
    // The name is stored before the load, so it is remembered even when the picture turns out to
    // be missing.
    SetToolbarImageName(item, name);
    const QImage image = LoadToolbarImage(name);
    item.setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}
