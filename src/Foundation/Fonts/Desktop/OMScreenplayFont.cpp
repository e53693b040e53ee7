/*
 * Finds the folder of shipped fonts and hands its font files to Qt, remembering by absolute path
 * which ones this process has registered, so that Register may be called again and picks up only
 * what is new.
 */
#include "OMScreenplayFont.h"

#include "OMProgramData.h"
#include "OMStringConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <QStringList>
#include <QtGlobal>

namespace {

const char kFontsEnvironmentVariable[] = "ORVANE_FONTS_DIR";

// Qt's font database keeps every registration, so a file registered twice
// would count twice.
QSet<QString>& RegisteredFiles()
{
    static QSet<QString> files;
    return files;
}

} // namespace

std::string OMScreenplayFont::GetFontsFolder()
{
    return FindProgramDataFolder(kFontsEnvironmentVariable, "fonts");
}

int OMScreenplayFont::Register()
{
    // Qt's font database needs a GUI application; a missing instance or a plain QCoreApplication
    // makes the cast null.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    const std::string folderPath = GetFontsFolder();
    if (folderPath.empty())
        return 0;
    // Paths are native bytes; QFile decodes them the way the file system does.
    const QDir folder(NativePathToQString(folderPath));
    const QStringList files = folder.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")},
                                               QDir::Files, QDir::Name);
    int registered = 0;
    for (const QString& file : files) {
        const QString path = folder.absoluteFilePath(file);
        if (RegisteredFiles().contains(path))
            continue;
        if (QFontDatabase::addApplicationFont(path) == -1) {
            qWarning("Could not register the font %s", qPrintable(path));
            // A refused file is not remembered, so a later call tries it again.
            continue;
        }
        RegisteredFiles().insert(path);
        ++registered;
    }
    // With three files, one registered earlier and one refused, this is 1.
    return registered;
}
