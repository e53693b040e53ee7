/*
 * Gives the shared preferences base its virtual destructor, defined out of line.
 */
#include "OVReportPrefs.h"

OVReportPrefs::~OVReportPrefs() = default;
