// The stand-in for the assistant that reads an old invoice or quote to
// propose the company's memory (proposeMemory). It is deterministic and reads
// only what a PDF states in clear:
//
// - the text drawn by the uncompressed content streams (strings shown with
//   Tj, TJ, ' and "; a new line at each text positioning or block), in the
//   standard Latin encoding, € included; compressed streams are not read;
// - no text at all: ILLISIBLE;
// - the word "Facture" gives the kind FACTURE, otherwise "Devis" DEVIS,
//   otherwise PAS_UNE_FACTURE;
// - each line ending in a euro amount ("Pose de parquet 450,00 €", "… 90 EUR")
//   gives an offer with that price, except totals, VAT, deposits and the like;
//   at most 20, labels cut to 80 characters;
// - the client is addressed VOUS when only vous/votre/vos forms appear, TU
//   when only tu/ton/ta/tes/toi/te forms do, otherwise not known.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ardoxa::company {

inline constexpr std::size_t kMaxProposalBytes = 5 * 1024 * 1024;
inline constexpr std::size_t kMaxProposedOffers = 20;

// Whether the bytes are a PDF (its header within the first 1024 bytes).
bool looks_like_pdf(std::string_view bytes);

// The lines of text the PDF's uncompressed content streams draw, in UTF-8.
std::vector<std::string> pdf_text_lines(std::string_view pdf);

// {"ok": true, "extraction": {"kind", "offers": [{"label", "priceCents"}], "clientAddress"}}
// or {"ok": false, "reason": "ILLISIBLE" | "PAS_UNE_FACTURE"}.
nlohmann::json read_invoice(std::string_view pdf);

}  // namespace ardoxa::company
