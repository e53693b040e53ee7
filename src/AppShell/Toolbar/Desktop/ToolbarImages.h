#pragma once

#include <string>

class QAction;
class QImage;

// The toolbar's pictures: PNG files of the resources folder's "Images"
// subfolder, named without the extension.

// The picture of the name; a null image when the file is missing.
QImage LoadToolbarImage(const std::string& name);

// A toolbar action remembers the name of the picture it shows.
void SetToolbarImageName(QAction& item, const std::string& name);
std::string GetToolbarImageName(const QAction& item);
// Shows the named picture on the action and remembers its name; a missing
// picture leaves the action without one.
void ShowToolbarImage(QAction& item, const std::string& name);
