#pragma once

#include "FileTestSupport.h"
#include "OMPDFFactory.h"
#include "OMPrintFactory.h"
#include "OMPrintSession.h"
#include "OMPrinterSession.h"
#include "OVPDFFactory.h"
#include "OVPrintAreaImp.h"
#include "OVPrintFactory.h"

#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

// The desktop printing objects on a machine without printers, whatever
// printers the machine running the tests has, in a fresh temporary folder.
// No print dialog may open: one that is asked for answers "cancelled" and
// fails the test unless the test gives its own answer.
class DesktopPrintingTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
        OMPrintSession::SetDialogRunner([](QPrintDialog&) {
            ADD_FAILURE() << "a print dialog was about to open";
            return false;
        });
        OVPrintFactory::SetInstance(new OMPrintFactory);
        OVPDFFactory::SetInstance(new OMPDFFactory);
        OVPrintAreaImp::InvalidateDefaults();
    }
    void TearDown() override
    {
        OVPDFFactory::DeleteInstance();
        OVPrintFactory::DeleteInstance();
        OVPrintAreaImp::InvalidateDefaults();
        OMPrintSession::SetDialogRunner({});
        OMPrinterSession::SetPrinterSource({});
        DesktopFileTest::TearDown();
    }
};

// What a command line tool printed on its standard output; empty when it
// could not run.
inline std::string RunTool(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        output.append(buffer.data(), read);
    return output;
}

inline bool HasTool(const std::string& name)
{
    return !RunTool("command -v " + name + " 2>/dev/null").empty();
}
