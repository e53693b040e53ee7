#pragma once

#include <sys/types.h>

#include <string>

class OVFile;

// Replaces a file's content in one step: the new content is written into a
// hidden file beside the target, which Commit flushes to the disk and
// renames over it. Until then the target is untouched; a replacement that
// ends without Commit removes its file, so a failed or abandoned write
// leaves the folder as it was. A target reached through a symbolic link is
// replaced where the link points, and the link stays.
class StFileReplacement
{
public:
    // Creates the new file, empty, in the target's folder (the target need
    // not exist) with the given permissions, and removes what earlier
    // replacements of the same target left when their process died. Throws
    // OVFileException when the folder takes no new file and when the user
    // may not write the target (EACCES).
    explicit StFileReplacement(const std::string& targetPath, mode_t newFileMode = 0666);
    ~StFileReplacement();

    StFileReplacement(const StFileReplacement&) = delete;
    StFileReplacement& operator=(const StFileReplacement&) = delete;

    // The new file. Its writer closes it before Commit.
    const std::string& GetPath() const { return mPath; }
    OVFile GetFile() const;

    // Writes all the bytes as the new file's content. Throws
    // OVDiskFullException when the disk is full, otherwise OVFileException.
    void Write(const std::string& bytes);

    // Flushes the new file to the disk, gives it the permissions of the file
    // it replaces, renames it over the target and flushes the folder. Throws
    // OVFileException (EISDIR for a target that is a folder); the target
    // then stays as it was and the new file goes with the replacement.
    void Commit();

    // Whether the name is one this class gives the new file of the target
    // named targetName.
    static bool IsReplacementName(const std::string& name, const std::string& targetName);
    // The name of the target whose new file the name is; "" for a name this
    // class never gives.
    static std::string GetReplacedName(const std::string& name);

private:
    void RemoveLeftovers() const;

    std::string mTargetPath;
    std::string mPath;
    bool mCommitted = false;
};
