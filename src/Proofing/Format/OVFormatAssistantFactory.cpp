#include "OVFormatAssistantFactory.h"

OVFormatAssistantFactory::~OVFormatAssistantFactory() = default;
