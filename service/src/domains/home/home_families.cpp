/*
 * Tells whether a name is a known family and whether its points may be hidden; an unknown name
 * gives false to both.
 */
#include "domains/home/home_families.h"

#include <algorithm>

namespace ardoxa::home {

bool is_family(std::string_view family) {
  return std::find(kFamilies.begin(), kFamilies.end(), family) != kFamilies.end();
}

bool is_hideable_family(std::string_view family) {
  return is_family(family) && family != "TVA_MAJOREE" && family != "BUDGET";
}

}  // namespace ardoxa::home
