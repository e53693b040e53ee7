#pragma once

#include <string>

class OVFile;

// Replaces a file's content in one step: the new content is written into a
// hidden file beside the target, which Commit renames over it. Until then
// the target is untouched; a replacement that ends without Commit removes
// its file, so a failed or abandoned write leaves the folder as it was.
class StFileReplacement
{
public:
    // Creates the new file, empty, in the target's folder (the target need
    // not exist). Throws OVFileException when the folder takes no new file.
    explicit StFileReplacement(const std::string& targetPath);
    ~StFileReplacement();

    StFileReplacement(const StFileReplacement&) = delete;
    StFileReplacement& operator=(const StFileReplacement&) = delete;

    // The new file. Its writer flushes it to the disk and closes it before
    // Commit.
    const std::string& GetPath() const { return mPath; }
    OVFile GetFile() const;

    // Gives the new file the permissions of the file it replaces and renames
    // it over the target. Throws OVFileException; the target then stays as
    // it was and the new file goes with the replacement.
    void Commit();

private:
    std::string mTargetPath;
    std::string mPath;
    bool mCommitted = false;
};
