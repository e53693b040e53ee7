/*
 * Gives the abstract watermark dialog factory its out-of-line destructor.
 */
#include "OVWatermarkDialogFactory.h"

OVWatermarkDialogFactory::~OVWatermarkDialogFactory() = default;
