// Money arithmetic of the service against plain floating-point references
// measured in the same run (bench/rules/run.sh prints the ratios).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ardoxa/rules/amounts/document_totals.h"
#include "ardoxa/rules/amounts/money.h"

namespace {

using ardoxa::rules::amounts::TotalsLine;

/// The 200-line document of the web benchmark: same generator, same figures.
std::vector<TotalsLine> bench_document() {
  // 2000 appears twice, so the 200 lines split into 80 at 20 % and 40 at each of the other three
  // rates, which makes four VAT rows.
  const std::int64_t rates[] = {2000, 1000, 550, 2000, 210};
  std::vector<TotalsLine> lines;
  std::int64_t seed = 12345;
  const auto next = [&](std::int64_t bound) {
    // The modulus keeps seed below 2^31, so the next product stays under 2^62 and cannot overflow
    // 64 bits.
    seed = (seed * 1103515245 + 12345) % (std::int64_t{1} << 31);
    return seed % bound;
  };
  for (int i = 0; i < 200; ++i) {
    // Quantities run from 0,001 to 50 units, never zero, and prices stay under 5 000 €. Even 200
    // lines at these maxima with 20 % VAT make about 60 million euros, below the 100 million above
    // which document_totals throws.
    const std::int64_t qty = 1 + next(50'000);
    lines.push_back({qty, next(500'000), rates[i % 5]});
  }
  return lines;
}

std::vector<std::int64_t> bench_amounts() {
  std::vector<std::int64_t> cents;
  // Spreads the amounts between 0 and 999 999,99 € without a random draw: i = 1 gives 29348951
  // cents. They stay within the seven digits before the comma that parse_money reads.
  for (std::int64_t i = 0; i < 1000; ++i) cents.push_back((i * 7919 * 104729) % 100'000'000);
  return cents;
}

void DocumentTotals(benchmark::State& state) {
  const auto lines = bench_document();
  for (auto _ : state) {
    // Without DoNotOptimize the compiler could drop a result that nothing reads, and the work with
    // it.
    benchmark::DoNotOptimize(ardoxa::rules::amounts::document_totals(lines, true).total_ttc_cents);
  }
}

void DocumentTotalsReference(benchmark::State& state) {
  const auto lines = bench_document();
  for (auto _ : state) {
    // Applies the same rule as document_totals, VAT on each rate's sum and not line by line, with
    // the highest rate first.
    std::map<std::int64_t, double, std::greater<>> bases;
    double ht = 0;
    for (const auto& line : lines) {
      const double total =
          std::round(double(line.qty_milli) * double(line.unit_price_cents) / 1000);
      ht += total;
      bases[line.vat_bp] += total;
    }
    double vat = 0;
    for (const auto& [bp, base] : bases) vat += std::round(base * double(bp) / 10000);
    benchmark::DoNotOptimize(ht + vat);
  }
}

void MoneyText(benchmark::State& state) {
  const auto cents = bench_amounts();
  for (auto _ : state) {
    for (auto c : cents) benchmark::DoNotOptimize(ardoxa::rules::amounts::money_text(c));
  }
}

void MoneyTextReference(benchmark::State& state) {
  const auto cents = bench_amounts();
  char buffer[32];
  for (auto _ : state) {
    for (auto c : cents) {
      std::snprintf(buffer, sizeof buffer, "%.2f €", double(c) / 100);
      // Builds a string so that the reference bears that cost too, as money_text returns one.
      benchmark::DoNotOptimize(std::string(buffer));
    }
  }
}

void ParseMoney(benchmark::State& state) {
  std::vector<std::string> texts;
  // Prepared before the timed loop, so formatting is not measured; ParseMoneyReference reads the
  // same texts.
  for (auto c : bench_amounts()) texts.push_back(ardoxa::rules::amounts::money_input_text(c));
  for (auto _ : state) {
    for (const auto& t : texts) benchmark::DoNotOptimize(ardoxa::rules::amounts::parse_money(t));
  }
}

void ParseMoneyReference(benchmark::State& state) {
  std::vector<std::string> texts;
  for (auto c : bench_amounts()) texts.push_back(ardoxa::rules::amounts::money_input_text(c));
  for (auto _ : state) {
    for (const auto& t : texts) benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
  }
}

}  // namespace

// The text before the slash is the same for a function and its reference, which pairs them in the
// results.
BENCHMARK(DocumentTotals)->Name("document totals, 200 lines/document_totals");
BENCHMARK(DocumentTotalsReference)->Name("document totals, 200 lines/reference: double arithmetic");
BENCHMARK(MoneyText)->Name("money text, 1000 amounts/money_text");
BENCHMARK(MoneyTextReference)->Name("money text, 1000 amounts/reference: snprintf %.2f");
BENCHMARK(ParseMoney)->Name("parse money, 1000 texts/parse_money");
BENCHMARK(ParseMoneyReference)->Name("parse money, 1000 texts/reference: strtod");

BENCHMARK_MAIN();
