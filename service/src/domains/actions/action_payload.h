// What a prepared action will send: its payload, checked per kind, and the
// canonical form its digest (`payloadSha256`) is computed on.
//
// Canonical form: the payload as JSON with its members sorted by name
// (bytewise, which is code-point order for UTF-8), no white space, strings in
// UTF-8 with only the quote, the backslash and control characters escaped
// (\b \f \n \r \t, others as \u00XX in lower-case hexadecimal), integers in
// decimal, every member of the kind present (absent optional values as null).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ardoxa::actions {

inline constexpr const char* kEmail = "EMAIL";
inline constexpr const char* kQuoteEmail = "QUOTE_EMAIL";
inline constexpr const char* kInvoiceEmail = "INVOICE_EMAIL";
inline constexpr const char* kInvoiceReminder = "INVOICE_REMINDER";
inline constexpr const char* kDocumentEmail = "DOCUMENT_EMAIL";
inline constexpr const char* kDepotEmail = "DEPOT_EMAIL";
inline constexpr const char* kRequestReply = "REQUEST_REPLY";

// The marker a DEPOT_EMAIL's text holds exactly once, replaced by the
// client's deposit link when the message is sent.
inline constexpr std::string_view kLinkMarker = "[lien du dossier]";

bool is_kind(std::string_view kind);

// The payload of `kind` cleaned and complete (the recipient's address
// trimmed and lower-cased, absent optional members as null), or 400:
// CHAMP_MANQUANT, TYPE_INVALIDE, CHAMP_INCONNU, or the first failing
// field's code: DESTINATAIRE_INVALIDE (`to`), NOM_DESTINATAIRE_INVALIDE,
// OBJET_INVALIDE, TEXTE_INVALIDE, IDENTIFIANT_INVALIDE, NUMERO_INVALIDE,
// EMPREINTE_INVALIDE, MONTANT_INVALIDE, ETAPE_INVALIDE, DATE_INVALIDE,
// NOM_FICHIER_INVALIDE, VARIANTE_INVALIDE, PIECES_INVALIDES,
// CRENEAU_INVALIDE, LIEN_MANQUANT (the marker of a DEPOT_EMAIL).
nlohmann::json check_payload(std::string_view kind, const nlohmann::json& payload);

// A new subject and text for an adjusted message, kept exactly as sent; 400
// OBJET_INVALIDE or TEXTE_INVALIDE, and LIEN_MANQUANT for a DEPOT_EMAIL
// whose text does not hold the marker exactly once.
void check_adjustment(std::string_view kind, const std::string& subject, const std::string& text);

std::string canonical_payload(const nlohmann::json& payload);
std::string payload_digest(const nlohmann::json& payload);

// Number of non-overlapping occurrences of the marker.
size_t link_markers(std::string_view text);

// The names of the files the message carries: "Devis-D-2026-0001.pdf",
// "Facture-F-…pdf" or "Avoir-A-…pdf", a document's file name.
std::vector<std::string> attachment_names(std::string_view kind, const nlohmann::json& payload);

}  // namespace ardoxa::actions
