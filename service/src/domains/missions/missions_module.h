// Missions: the jobs the company carries out for its clients. The owner
// plans them, follows them through their statuses and is given the delay
// notice and the home's missions of the day and missions to invoice; the
// field workers see their own and send photos and voice notes from the site.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule missions_module();

}  // namespace ardoxa
