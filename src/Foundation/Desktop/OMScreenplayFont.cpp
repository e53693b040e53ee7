/*
 * Finds the folder that holds the program's fonts and adds its .otf and .ttf files to Qt's
 * application font database. Register asks GetFontsFolder where to look, then offers each file to
 * Qt in name order. A set that lives as long as the process remembers the paths already added, so
 * Register can be called again without doubling a font.
 */
#include "OMScreenplayFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <QStringList>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>

namespace {

const char kFontsEnvironmentVariable[] = "ORVANE_FONTS_DIR";

// Qt can name the executable only once an application object exists; before that the /proc link is
// read, and a failed read gives "".
QString ExecutablePath()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationFilePath();
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QString::fromStdString(self.string());
}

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
    // A variable that is set but empty counts as unset.
    const char* fromEnvironment = std::getenv(kFontsEnvironmentVariable);
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    const QString executable = ExecutablePath();
    if (executable.isEmpty())
        return std::string();
    // An executable /opt/app/bin/run leads to /opt/app/share/orvane/fonts, or to
    // /opt/app/bin/fonts when the first is not a folder.
    const QDir executableDir = QFileInfo(executable).absoluteDir();
    const QString installed =
        QDir::cleanPath(executableDir.filePath(QStringLiteral("../share/orvane/fonts")));
    if (QFileInfo(installed).isDir())
        return QFile::encodeName(installed).toStdString();
    return QFile::encodeName(QDir::cleanPath(executableDir.filePath(QStringLiteral("fonts"))))
        .toStdString();
}

int OMScreenplayFont::Register()
{
    // Qt's font database needs a QGuiApplication; a plain QCoreApplication is not enough.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    const std::string folderPath = GetFontsFolder();
    if (folderPath.empty())
        return 0;
    // Paths are native bytes; QFile decodes them the way the file system does.
    const QDir folder(QFile::decodeName(folderPath.c_str()));
    const QStringList files = folder.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")},
                                               QDir::Files, QDir::Name);
    int registered = 0;
    for (const QString& file : files) {
        const QString path = folder.absoluteFilePath(file);
        if (RegisteredFiles().contains(path))
            continue;
        if (QFontDatabase::addApplicationFont(path) == -1) {
            qWarning("Could not register the font %s", qPrintable(path));
            continue;
        }
        // Recorded only on success, so a file that Qt refused is tried again by the next call.
        RegisteredFiles().insert(path);
        ++registered;
    }
    return registered;
}
