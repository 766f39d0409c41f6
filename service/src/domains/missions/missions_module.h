// Missions: the jobs the company carries out for its clients. So far the
// service creates and reads them, changes their status, prepares the delay
// notice and gives the home its missions of the day; the lists, field views
// and reports build on this module.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule missions_module();

}  // namespace ardoxa
