// The home's part of missions: today's count and a card per open mission of
// today with an hour (family MISSION_DU_JOUR), offering the delay notice.
#pragma once

#include "domains/home/home_seam.h"

namespace ardoxa::missions {

void add_missions_of_the_day(Connection& db, const home::HomeScope& scope, home::HomeSources& sources);

}  // namespace ardoxa::missions
