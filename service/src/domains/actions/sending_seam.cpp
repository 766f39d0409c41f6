/*
 * Matches a kind exactly, case included; an empty list matches nothing.
 */
#include "domains/actions/sending_seam.h"

#include <algorithm>

namespace ardoxa::actions {

bool SendingSeam::sends(const std::string& kind) const {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace ardoxa::actions
