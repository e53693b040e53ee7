/*
 * Locates data relative to the running executable unless the environment names a folder, trying
 * the installed layout before the build tree.
 */
#include "OMProgramData.h"

#include "OMStringConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>

QString GetExecutablePath()
{
    // applicationFilePath needs an application object; before one exists the path comes from the
    // Linux /proc link.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationFilePath();
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : NativePathToQString(self.string());
}

std::string FindProgramDataFolder(const char* environmentVariable, const char* name)
{
    const char* fromEnvironment = std::getenv(environmentVariable);
    // A variable set to "" counts as unset; another value is returned without checking that it
    // exists.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    const QString executable = GetExecutablePath();
    if (executable.isEmpty())
        return std::string();
    const QDir executableDir = QFileInfo(executable).absoluteDir();
    const QString folderName = QString::fromLatin1(name);
    // With /opt/bin/app and the name "fonts" this is /opt/share/orvane/fonts once cleanPath folds
    // the "..".
    const QString installed =
        QDir::cleanPath(executableDir.filePath(QStringLiteral("../share/orvane/") + folderName));
    if (QFileInfo(installed).isDir())
        return QStringToNativePath(installed);
    return QStringToNativePath(QDir::cleanPath(executableDir.filePath(folderName)));
}
