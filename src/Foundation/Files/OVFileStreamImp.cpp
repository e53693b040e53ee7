/*
 * Keeps its own OVFile copy, which shares the original's platform implementation.
 */
#include "OVFileStreamImp.h"

OVFileStreamImp::OVFileStreamImp(const OVFile& file) : mFile(std::make_shared<OVFile>(file)) {}

OVFileStreamImp::~OVFileStreamImp() = default;
