/*
 * Finds template folders and template documents by walking directories recursively, and picks an
 * icon name for each folder. A category carries its folder's spec, which ListCategoryTemplates
 * later uses to walk that folder. Since both walks are recursive, a nested folder is a category of
 * its own while its templates are also listed under the folders above it.
 */
#include "TemplateCatalog.h"

#include "OVDirectory.h"
#include "OVDirectoryIterator.h"
#include "OVException.h"
#include "OVFileSysObj.h"
#include "OVFileType.h"

#include <array>
#include <utility>

std::string TemplateCategoryIconName(const std::string& folderName)
{
    // Names are compared exactly, including case: "Scripts" gives "Film_Template", but "scripts"
    // falls through to "appicon".
    static const std::array<std::pair<const char*, const char*>, 4> kCategoryIcons = {{
        {"Scripts", "Film_Template"},
        {"TV Templates", "TV_Template"},
        {"Text Documents", "Text_Template"},
        {"Graphic Novels", "GraphicNovel_Template"},
    }};
    for (const auto& [folder, icon] : kCategoryIcons)
        if (folderName == folder)
            return icon;
    return "appicon";
}

std::vector<OVTemplateCategory> ListTemplateCategories(OVDirectory& templates)
{
    std::vector<OVTemplateCategory> categories;
    // The list is declared outside the try block, so folders collected before an exception are
    // still returned.
    try {
        if (!templates.GetDirectory().Exists())
            return categories;
        for (OVDirectoryIterator entry = templates.Begin(true); entry != templates.End();
             entry.Next()) {
            const OVFileSysObj* current = entry.GetCurrent();
            if (current->GetFileType() != kFileTypeFolder)
                continue;
            categories.push_back({current->GetName(), TemplateCategoryIconName(current->GetName()),
                                  current->GetDirectory()});
        }
    } catch (const OVException&) {
        // What was found before the unreadable folder stays.
    }
    return categories;
}

std::vector<OVTemplateEntry> ListCategoryTemplates(const OVTemplateCategory& category)
{
    std::vector<OVTemplateEntry> templates;
    try {
        OVDirectory folder(category.mFolder);
        for (OVDirectoryIterator entry = folder.Begin(true); entry != folder.End(); entry.Next()) {
            const OVFileSysObj* current = entry.GetCurrent();
            // Both tests must hold, so a folder is passed over whatever its type.
            if (current->IsFile() && current->GetFileType() == kFileTypeOvxt)
                templates.push_back({current->GetName(), current->GetPath()});
        }
    } catch (const OVException&) {
        // An unreadable folder offers no templates.
        templates.clear();
    }
    return templates;
}
