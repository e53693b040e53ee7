#pragma once

#include <string>

// Where the system-information report reads from; tests point it elsewhere.
struct SystemInformationSources
{
    std::string mOsReleaseFile = "/etc/os-release";
    std::string mCpuInfoFile = "/proc/cpuinfo";
    std::string mMemInfoFile = "/proc/meminfo";
    bool mAskKernel = true;
};

// The report of this computer for a support request, one "Label: value"
// line each: the program's version, the system (os-release's PRETTY_NAME,
// else NAME and VERSION), the kernel (uname), the processor (its model
// name and the number of processors), the memory (MemTotal) and every
// extra line given. Lines whose source cannot be read are left out; "" when
// nothing but the version and the extra lines could be read.
std::string GatherSystemInformation(const SystemInformationSources& sources,
                                    const std::string& extraLines = std::string());
