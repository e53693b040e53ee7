/*
 * Fills the record from the registry's Mac type for kFileTypeOcf; the first word starts at 1, the
 * other fields at 0.
 */
#include "OVFileConverterHeader.h"

#include "OVFileType.h"
#include "OVFileTypeRegistry.h"

OVFileConverterHeader::OVFileConverterHeader()
    : mSignature(
          static_cast<std::uint32_t>(OVFileTypeRegistry::GetMacType(kFileTypeOcf).GetCode())),
      mFirstWord(1), mSecondWord(0), mThirdField(0), mFourthField(0)
{}

OVFileConverterHeader::~OVFileConverterHeader() = default;
