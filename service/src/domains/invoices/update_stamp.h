// `updatedAt` moves on every change of an invoice: now, or a millisecond
// after the stored stamp when now is not later (two changes within one
// millisecond still give two versions).
#pragma once

#include <string>

#include "clock/clock.h"

namespace ardoxa::invoices {

std::string stamp_after(TimePoint now, const std::string& previous);

}  // namespace ardoxa::invoices
