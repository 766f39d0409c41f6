// The demonstration company as the domain modules build it, one after the
// other: each reads what the earlier ones made and records what later ones
// need (identifiers of the company, its people and notable records).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "clock/clock.h"

namespace ardoxa {

inline constexpr const char* kDemoOwnerEmail = "demo@ardoxa.test";
inline constexpr const char* kDemoOrganizationName = "Menuiserie Démo";

struct DemoCompany {
  TimePoint now;
  std::string organization_id;
  std::string owner_id;
  std::string field_user_id;
  // Named records one module made for another (a client, a quote…).
  std::map<std::string, std::string> ids;
  // Lines printed after seeding, for whoever runs `make run`.
  std::vector<std::string> notes;
};

}  // namespace ardoxa
