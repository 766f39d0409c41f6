#include "domains/invoices/update_stamp.h"

#include <chrono>

#include "clock/iso_time.h"

namespace ardoxa::invoices {

std::string stamp_after(TimePoint now, const std::string& previous) {
  // Stamps have a fixed width, so their texts compare as their instants do.
  const std::string stamp = iso_utc(now);
  if (stamp > previous) return stamp;
  const auto stored = parse_iso_utc(previous);
  return stored ? iso_utc(*stored + std::chrono::milliseconds(1)) : stamp;
}

}  // namespace ardoxa::invoices
