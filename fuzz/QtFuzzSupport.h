#pragma once

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

// For the targets whose readers run on the Qt platform layer: one
// application object on the offscreen platform and a private temporary
// folder, both made once and kept for the life of the process.

// A fresh folder under the system's temporary folder, removed at exit.
class StFuzzTemporaryFolder
{
public:
    StFuzzTemporaryFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            std::abort();
        mPath = buffer.data();
    }
    ~StFuzzTemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    StFuzzTemporaryFolder(const StFuzzTemporaryFolder&) = delete;
    StFuzzTemporaryFolder& operator=(const StFuzzTemporaryFolder&) = delete;

    const std::string& GetPath() const { return mPath; }

private:
    std::string mPath;
};

inline const std::string& FuzzTemporaryFolder()
{
    static const StFuzzTemporaryFolder folder;
    return folder.GetPath();
}

// Made on the first call and never destroyed: at exit Qt's own statics may
// already be gone. Settings go to the temporary folder, so no run reads or
// changes the user's own.
inline void StartFuzzApplication()
{
    static QGuiApplication* app = nullptr;
    if (app)
        return;
    const std::string config = FuzzTemporaryFolder() + "/config";
    std::filesystem::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "orvane-fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}
