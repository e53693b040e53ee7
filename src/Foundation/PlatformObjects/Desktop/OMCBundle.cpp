/*
 * Finds the resources folder and turns resource names into file URLs. The folder is settled once,
 * at construction, so a later override reaches only bundles made after it. Lookups by name or type
 * check the disk, while CopyResourceFileURL only joins text. Without a folder these give null URLs
 * or an empty list; the executable's URL does not depend on the folder.
 */
#include "OMCBundle.h"

#include "OMProgramData.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char kIdentifier[] = "org.orvane.orvane";
const char kResourcesEnvironmentVariable[] = "ORVANE_RESOURCES_DIR";

std::string& MainBundleOverride()
{
    // A local static is built on first use, so the order in which other statics are initialised
    // does not matter.
    static std::string path;
    return path;
}

std::string MainBundlePath()
{
    if (!MainBundleOverride().empty())
        return MainBundleOverride();
    return FindProgramDataFolder(kResourcesEnvironmentVariable, "resources");
}

QString FolderPath(const std::string& root, const std::string& subfolder)
{
    QString folder = QString::fromStdString(root);
    if (!subfolder.empty())
        folder += QLatin1Char('/') + QString::fromStdString(subfolder);
    return folder;
}

// A type may be given with or without its period.
std::string Extension(const std::string& type)
{
    // Both ".png" and "png" give "png"; one period at most is dropped.
    return !type.empty() && type.front() == '.' ? type.substr(1) : type;
}

} // namespace

OMCBundle::OMCBundle() : mPath(MainBundlePath()) {}

void OMCBundle::SetMainBundlePath(const std::string& path)
{
    MainBundleOverride() = path;
}

OMCURL OMCBundle::CopyBundleURL() const
{
    return IsValid() ? OMCURL(mPath, true) : OMCURL();
}

OMCURL OMCBundle::CopyResourcesDirectoryURL() const
{
    // The bundle is the resources folder itself.
    return CopyBundleURL();
}

OMCURL OMCBundle::CopyExecutableURL() const
{
    const QString executable = GetExecutablePath();
    return executable.isEmpty() ? OMCURL() : OMCURL(QUrl::fromLocalFile(executable));
}

OMCURL OMCBundle::CopyResourceURL(const std::string& name, const std::string& type,
                                  const std::string& subfolder) const
{
    if (!IsValid() || name.empty())
        return OMCURL();
    std::string fileName = name;
    if (!type.empty())
        fileName += "." + Extension(type);
    // Name "a", type ".png" and subfolder "icons" give <bundle>/icons/a.png.
    const QFileInfo file(QDir(FolderPath(mPath, subfolder)), QString::fromStdString(fileName));
    // A folder of that name does not count as a resource.
    if (!file.isFile())
        return OMCURL();
    return OMCURL(QUrl::fromLocalFile(file.absoluteFilePath()));
}

OMCArrayImp OMCBundle::CopyResourceURLsOfType(const std::string& type,
                                              const std::string& subfolder) const
{
    // Made even for an invalid bundle, so callers get an empty list, not a null one; the returned
    // array owns it.
    auto* urls = new QVariantList;
    if (IsValid()) {
        const QDir folder(FolderPath(mPath, subfolder));
        QStringList filters;
        if (!type.empty())
            filters << QStringLiteral("*.") + QString::fromStdString(Extension(type));
        // Matching is case-sensitive: "*.png" leaves out "A.PNG".
        const QFileInfoList files =
            folder.entryInfoList(filters, QDir::Files | QDir::CaseSensitive, QDir::Name);
        for (const QFileInfo& file : files)
            urls->append(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    return OMCArrayImp(urls, true);
}

OMCURL OMCBundle::CopyResourceFileURL(const std::string& name, const std::string& extension,
                                      const std::string& subfolder) const
{
    if (!IsValid())
        return OMCURL();
    // The extension is joined as given, so it must come without its period.
    return OMCURL(mPath + "/" + subfolder + "/" + name + "." + extension, false);
}

std::string OMCBundle::GetIdentifierString() const
{
    return kIdentifier;
}
