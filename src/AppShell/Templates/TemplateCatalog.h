#pragma once

#include "OVDirectorySpec.h"

#include <string>
#include <vector>

class OVDirectory;

// A folder of templates: its name, the icon that stands for it and the
// folder itself.
struct OVTemplateCategory
{
    std::string mName;
    std::string mIconName;
    OVDirectorySpec mFolder;
};

// One template document of a category, with its own path: a template in a
// folder nested below its category is found where it is.
struct OVTemplateEntry
{
    std::string mName;
    std::string mPath;
};

// "Film_Template" for "Scripts", "TV_Template" for "TV Templates",
// "Text_Template" for "Text Documents", "GraphicNovel_Template" for "Graphic
// Novels", "appicon" for any other folder.
std::string TemplateCategoryIconName(const std::string& folderName);
// Every folder below the templates folder, in the order of a recursive walk
// (a folder's subfolders right after it). A folder that cannot be read ends
// the list there; a missing one lists nothing.
std::vector<OVTemplateCategory> ListTemplateCategories(OVDirectory& templates);
// The template documents found anywhere below the category's folder, in the
// walk's order; nothing when the folder cannot be read.
std::vector<OVTemplateEntry> ListCategoryTemplates(const OVTemplateCategory& category);
