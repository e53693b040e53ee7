// The build step of the names database: reads the names list given first
// and writes "Name Database.ovdat" at the path given second.

#include "OMFileSystemFactory.h"
#include "OMStreamFactory.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileSystemFactory.h"
#include "OVNameDatabase.h"
#include "OVStreamFactory.h"

#include <QCoreApplication>

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: orvane-build-names NAMES-LIST DATABASE" << std::endl;
        return 2;
    }
    QCoreApplication application(argc, argv);
    // Files and their streams are all the step needs of the platform.
    OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
    OVStreamFactory::SetInstance(new OMStreamFactory);
    int result = 0;
    try {
        OVNameDatabase::Build(OVFile(OVFileSpec(argv[1])), OVFile(OVFileSpec(argv[2])));
    } catch (const std::exception& error) {
        std::cerr << "orvane-build-names: " << error.what() << std::endl;
        result = 1;
    }
    OVStreamFactory::DeleteInstance();
    OVFileSystemFactory::DeleteInstance();
    return result;
}
