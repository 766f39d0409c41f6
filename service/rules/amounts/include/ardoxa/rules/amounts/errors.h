#pragma once

#include <stdexcept>
#include <string_view>

namespace ardoxa::rules::amounts {

/// Code of a computation whose result is beyond what a document may hold.
inline constexpr std::string_view kTotalTropGrand = "TOTAL_TROP_GRAND";

/// A total beyond its bound, or an exact result beyond 2^53 - 1. The service
/// refuses such a document with the code TOTAL_TROP_GRAND, which what() gives.
/// Arguments outside the domain of the arithmetic (a negative quantity, a rate
/// above 10000, ...) are programming errors raised as std::invalid_argument,
/// whose what() names the number and its value ("quantité invalide : -1").
class TotalTooLarge : public std::runtime_error {
 public:
  TotalTooLarge() : std::runtime_error(std::string(kTotalTropGrand)) {}
};

}  // namespace ardoxa::rules::amounts
