// The home: the data of the points of the day (gathered from every module's
// home seam), the points the owner hid, the notices of files due for erasure
// and the assistant's budget.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule home_module();

}  // namespace ardoxa
