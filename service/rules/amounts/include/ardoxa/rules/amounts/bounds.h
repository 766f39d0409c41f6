#pragma once

#include <cstdint>

namespace ardoxa::rules::amounts {

/// Largest integer both implementations hold exactly (2^53 - 1): the web UI
/// computes on JavaScript numbers, so every figure exchanged stays below it.
inline constexpr std::int64_t kMaxSafeInteger = (std::int64_t{1} << 53) - 1;

// Bounds of sales documents, in the integer units of each field.
inline constexpr int kMaxLines = 200;
inline constexpr std::int64_t kMinQtyMilli = 1;
inline constexpr std::int64_t kMaxQtyMilli = 1'000'000'000;
inline constexpr std::int64_t kMaxUnitPriceCents = 100'000'000;
inline constexpr std::int64_t kMaxDocumentTtcCents = 10'000'000'000;
inline constexpr int kMinValidityDays = 1;
inline constexpr int kMaxValidityDays = 365;
inline constexpr std::int64_t kMinDepositBp = 1;
inline constexpr std::int64_t kMaxDepositBp = 10'000;
inline constexpr int kMinPaymentDays = 0;
inline constexpr int kMaxPaymentDays = 60;
inline constexpr std::int64_t kMinPaymentCents = 1;
inline constexpr std::int64_t kMaxPaymentCents = 10'000'000'000;
inline constexpr std::int64_t kMinShareCapitalCents = 1;
inline constexpr std::int64_t kMaxShareCapitalCents = 100'000'000'000;
inline constexpr std::int64_t kMaxCataloguePriceCents = 100'000'000;
/// A rate in basis points: 10000 is 100 %.
inline constexpr std::int64_t kMaxRateBp = 10'000;

}  // namespace ardoxa::rules::amounts
