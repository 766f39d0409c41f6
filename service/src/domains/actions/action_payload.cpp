/*
 * Turns a JSON payload proposed for an action into a checked one, and derives its digest and file
 * names. check_payload validates the common members first, then add_kind_members adds those of the
 * kind. The result is built afresh from the fields read, so nothing else from the input gets into
 * it. The first broken rule throws a refusal with its own code. A new kind has to be listed in
 * kKinds, and needs a branch in add_kind_members if it has members of its own.
 */
#include "domains/actions/action_payload.h"

#include <array>

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "ardoxa/rules/validation/unicode_text.h"
#include "crypto/digest.h"
#include "http/api_error.h"
#include "http/json_body.h"

namespace ardoxa::actions {

namespace {

using nlohmann::json;

constexpr std::array kKinds = {kEmail,         kQuoteEmail, kInvoiceEmail, kInvoiceReminder,
                               kDocumentEmail, kDepotEmail, kRequestReply};

// Amounts travel as integers a JSON reader keeps exact.
constexpr long long kLargestAmount = 9'007'199'254'740'991LL;
constexpr long long kMostPieces = 30;

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "D-", "F-" or "A-" (one of `prefixes`), a year of 4 digits, "-", then 4 to 12 digits.
bool is_document_number(std::string_view number, std::string_view prefixes) {
  // The shortest form is 2 + 4 + 1 + 4 = 11 characters, as in "F-2024-0001", and the longest has
  // 12 final digits, 19 in all. Testing the size first also keeps the indexes and substr calls
  // below within the text.
  if (number.size() < 11 || number.size() > 19) return false;
  // `prefixes` is a set of single letters, not a word: "FA" accepts a number starting with F or
  // with A.
  if (prefixes.find(number[0]) == std::string_view::npos || number[1] != '-' || number[6] != '-')
    return false;
  return all_digits(number.substr(2, 4)) && all_digits(number.substr(7));
}

std::string text_of(JsonBody& body, const char* name, const rules::TextRule& rule, const char* code) {
  const std::string value = body.text(name);
  if (!rules::CheckText(rule, value).ok()) throw refused(code);
  return value;
}

std::string uuid_of(JsonBody& body, const char* name) {
  const std::string value = body.text(name);
  if (!rules::IsUuid(value)) throw refused("IDENTIFIANT_INVALIDE");
  return value;
}

std::string digest_of(JsonBody& body, const char* name) {
  const std::string value = body.text(name);
  if (!rules::IsSha256(value)) throw refused("EMPREINTE_INVALIDE");
  return value;
}

long long bounded(JsonBody& body, const char* name, long long low, long long high, const char* code) {
  const long long value = body.integer(name);
  if (value < low || value > high) throw refused(code);
  return value;
}

// 5 to 120 characters ending in ".pdf", without control characters, double
// quote, backslash, slash or semicolon.
bool is_attachment_name(std::string_view name) {
  // Lengths count decoded characters, so an accented letter counts once, and malformed UTF-8 is
  // refused. The minimum of 5 requires at least one character before ".pdf".
  const auto text = rules::DecodeUtf8(name);
  if (!text || text->size() < 5 || text->size() > 120 || !name.ends_with(".pdf")) return false;
  for (char32_t c : *text) {
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == U'"' || c == U'\\' || c == U'/' || c == U';')
      return false;
  }
  return true;
}

json slot_of(const json& given) {
  if (!given.is_object()) throw refused("TYPE_INVALIDE");
  JsonBody slot(given);
  json checked;
  const std::string date = slot.text("date");
  if (!rules::IsCalendarDate(date)) throw refused("CRENEAU_INVALIDE");
  const std::string start = slot.text("debut");
  const std::string end = slot.text("fin");
  if (!rules::IsClockTime(start) || !rules::IsClockTime(end)) throw refused("CRENEAU_INVALIDE");
  const auto days = slot.optional_integer("jours");
  // `jours` may be left out, which gives null in the result; a value of 1 is refused, as the range
  // starts at 2.
  if (days && (*days < 2 || *days > 60)) throw refused("CRENEAU_INVALIDE");
  const std::string starts_at = slot.text("startsAt");
  const std::string ends_at = slot.text("endsAt");
  // The ends are compared as strings, which gives time order as long as both instants are written
  // in the same fixed-width form. An end equal to the start is refused.
  if (!rules::IsInstant(starts_at) || !rules::IsInstant(ends_at) || ends_at <= starts_at) {
    throw refused("CRENEAU_INVALIDE");
  }
  slot.finish();
  return {{"date", date},
          {"debut", start},
          {"fin", end},
          {"jours", days ? json(*days) : json(nullptr)},
          {"startsAt", starts_at},
          {"endsAt", ends_at}};
}

json pieces_of(const json& given) {
  if (given.size() < 1 || static_cast<long long>(given.size()) > kMostPieces)
    throw refused("PIECES_INVALIDES");
  json pieces = json::array();
  for (const json& piece : given) {
    if (!piece.is_string() || !rules::IsUuid(piece.get<std::string>())) throw refused("PIECES_INVALIDES");
    // A repeated piece refuses the whole list rather than being dropped. The list holds at most 30
    // pieces, so comparing each with those before it stays cheap.
    for (const json& seen : pieces) {
      if (seen == piece) throw refused("PIECES_INVALIDES");
    }
    pieces.push_back(piece);
  }
  return pieces;
}

// The members of each kind beyond `to`, `toName`, `subject` and `text`.
void add_kind_members(std::string_view kind, JsonBody& body, json& payload) {
  // kEmail has no branch here: it carries the common members alone.
  if (kind == kQuoteEmail) {
    payload["quoteId"] = uuid_of(body, "quoteId");
    const std::string number = body.text("quoteNumber");
    if (!is_document_number(number, "D")) throw refused("NUMERO_INVALIDE");
    payload["quoteNumber"] = number;
    payload["pdfSha256"] = digest_of(body, "pdfSha256");
    payload["totalTtcCents"] =
        bounded(body, "totalTtcCents", -kLargestAmount, kLargestAmount, "MONTANT_INVALIDE");
  } else if (kind == kInvoiceEmail) {
    payload["invoiceId"] = uuid_of(body, "invoiceId");
    const std::string number = body.text("invoiceNumber");
    if (!is_document_number(number, "FA")) throw refused("NUMERO_INVALIDE");
    payload["invoiceNumber"] = number;
    payload["pdfSha256"] = digest_of(body, "pdfSha256");
    payload["totalTtcCents"] =
        bounded(body, "totalTtcCents", -kLargestAmount, kLargestAmount, "MONTANT_INVALIDE");
  } else if (kind == kInvoiceReminder) {
    payload["invoiceId"] = uuid_of(body, "invoiceId");
    const std::string number = body.text("invoiceNumber");
    // Only "F" is accepted for a reminder, where an invoice e-mail also takes "A". The balance
    // below must likewise be at least 1 cent, while an invoice total may be zero or negative.
    if (!is_document_number(number, "F")) throw refused("NUMERO_INVALIDE");
    payload["invoiceNumber"] = number;
    payload["step"] = bounded(body, "step", 1, 3, "ETAPE_INVALIDE");
    payload["pdfSha256"] = digest_of(body, "pdfSha256");
    payload["balanceCents"] = bounded(body, "balanceCents", 1, kLargestAmount, "MONTANT_INVALIDE");
    const std::string due_on = body.text("dueOn");
    if (!rules::IsCalendarDate(due_on)) throw refused("DATE_INVALIDE");
    payload["dueOn"] = due_on;
  } else if (kind == kDocumentEmail) {
    payload["documentId"] = uuid_of(body, "documentId");
    payload["seq"] = bounded(body, "seq", 1, 1'000'000, "NUMERO_INVALIDE");
    payload["sha256"] = digest_of(body, "sha256");
    const std::string file_name = body.text("fileName");
    if (!is_attachment_name(file_name)) throw refused("NOM_FICHIER_INVALIDE");
    payload["fileName"] = file_name;
  } else if (kind == kDepotEmail) {
    payload["folderId"] = uuid_of(body, "folderId");
    payload["linkId"] = uuid_of(body, "linkId");
    const std::string variant = body.text("variant");
    if (variant != "LIEN" && variant != "RELANCE") throw refused("VARIANTE_INVALIDE");
    payload["variant"] = variant;
    const auto step = body.optional_integer("step");
    if (step && *step != 1 && *step != 2) throw refused("ETAPE_INVALIDE");
    payload["step"] = step ? json(*step) : json(nullptr);
    const auto pieces = body.optional_array("pieceIds");
    if (!pieces) throw refused("CHAMP_MANQUANT");
    payload["pieceIds"] = pieces_of(*pieces);
    // This reads the text already stored in the payload, so check_payload must set it before
    // calling this function. Exactly one marker is required because the executor replaces only the
    // first one it finds: a second would reach the client as it is.
    if (link_markers(payload["text"].get<std::string>()) != 1) throw refused("LIEN_MANQUANT");
  } else if (kind == kRequestReply) {
    payload["requestId"] = uuid_of(body, "requestId");
    const auto slot = body.optional_object("slot");
    payload["slot"] = slot ? slot_of(*slot) : json(nullptr);
  }
}

}  // namespace

bool is_kind(std::string_view kind) {
  for (const char* known : kKinds) {
    // A string_view compared with a C string compares the characters, not the addresses, so the
    // whole name must match, case included.
    if (kind == known) return true;
  }
  return false;
}

json check_payload(std::string_view kind, const json& given) {
  if (!is_kind(kind)) throw refused("TYPE_INVALIDE");
  if (!given.is_object()) throw refused("TYPE_INVALIDE");
  JsonBody body(given);
  json payload = json::object();
  const std::string to = body.text("to");
  const auto address = rules::NormalizeEmail(to);
  if (!address) throw refused("DESTINATAIRE_INVALIDE");
  // The normalized address is stored, not the text as given, so the digest and the sending both
  // use that form.
  payload["to"] = *address;
  const auto to_name = body.optional_text("toName");
  if (to_name) {
    const auto name_rule = rules::MailSubject(100);
    if (!rules::CheckText(name_rule, *to_name).ok()) throw refused("NOM_DESTINATAIRE_INVALIDE");
  }
  // The member is present even without a name, as null: the executor reads it with at(), which
  // throws on a missing key.
  payload["toName"] = to_name ? json(*to_name) : json(nullptr);
  payload["subject"] = text_of(body, "subject", rules::MailSubject(200), "OBJET_INVALIDE");
  payload["text"] = text_of(body, "text", rules::MailBody(), "TEXTE_INVALIDE");
  add_kind_members(kind, body, payload);
  body.finish();
  return payload;
}

// Applies to an edited subject and text the same limits as check_payload, including the single
// link marker, so an adjustment cannot break what the first check established.
void check_adjustment(std::string_view kind, const std::string& subject, const std::string& text) {
  if (!rules::CheckText(rules::MailSubject(200), subject).ok()) throw refused("OBJET_INVALIDE");
  if (!rules::CheckText(rules::MailBody(), text).ok()) throw refused("TEXTE_INVALIDE");
  if (kind == kDepotEmail && link_markers(text) != 1) throw refused("LIEN_MANQUANT");
}

// nlohmann::json keeps object keys sorted, and dump() without an indent adds no spaces, so equal
// payloads give the same bytes whatever order their members were set in. The digest depends on
// this: changing the form would change the digest of an unchanged payload.
std::string canonical_payload(const json& payload) { return payload.dump(); }

std::string payload_digest(const json& payload) { return sha256_hex(canonical_payload(payload)); }

size_t link_markers(std::string_view text) {
  size_t count = 0;
  // The search resumes after the whole marker, so matches never overlap and the loop moves forward
  // each time.
  for (size_t at = text.find(kLinkMarker); at != std::string_view::npos;
       at = text.find(kLinkMarker, at + kLinkMarker.size())) {
    ++count;
  }
  return count;
}

// Expects a payload that passed check_payload, since at() throws on a missing member. Kinds
// without a file of their own give an empty list.
std::vector<std::string> attachment_names(std::string_view kind, const json& payload) {
  if (kind == kQuoteEmail) return {"Devis-" + payload.at("quoteNumber").get<std::string>() + ".pdf"};
  if (kind == kInvoiceEmail || kind == kInvoiceReminder) {
    const std::string number = payload.at("invoiceNumber").get<std::string>();
    // The letter of the number picks the word: "A-2024-0007" gives "Avoir-A-2024-0007.pdf" and
    // "F-2024-0012" gives "Facture-F-2024-0012.pdf".
    return {(number.starts_with("A-") ? "Avoir-" : "Facture-") + number + ".pdf"};
  }
  if (kind == kDocumentEmail) return {payload.at("fileName").get<std::string>()};
  return {};
}

}  // namespace ardoxa::actions
