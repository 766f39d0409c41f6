// A customer's request as the service keeps it, and its records as the
// screens read them: the summary of the list and the detail.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ardoxa::requests {

// Where a request came from.
inline constexpr const char* kFromLink = "LIEN";    // the public request page
inline constexpr const char* kFromEmail = "EMAIL";  // an e-mail forwarded to the inbound address
inline constexpr const char* kPasted = "COLLE";     // an e-mail pasted by the owner

// Its handling: NOUVELLE until first opened, A_TRAITER, TRAITEE once a quote
// is prepared or a reply has left, IGNOREE.
inline constexpr const char* kNew = "NOUVELLE";
inline constexpr const char* kToHandle = "A_TRAITER";
inline constexpr const char* kHandled = "TRAITEE";
inline constexpr const char* kIgnored = "IGNOREE";

// The reading: A_LIRE at arrival, EN_COURS, then LUE, or INDESIRABLE
// (likely spam); A_LIRE_VOUS_MEME when the assistant was not there.
inline constexpr const char* kToRead = "A_LIRE";
inline constexpr const char* kReading = "EN_COURS";
inline constexpr const char* kRead = "LUE";
inline constexpr const char* kReadItYourself = "A_LIRE_VOUS_MEME";
inline constexpr const char* kUnwanted = "INDESIRABLE";

struct Contact {
  std::optional<std::string> name;
  std::optional<std::string> email;  // lower case
  std::optional<std::string> phone;
  std::optional<std::string> address;  // line breaks kept
};

// A line picked on the request page: the item's label and unit as shown,
// the quantity as the customer typed it.
struct FormItem {
  std::string label;
  std::string qty;
  std::optional<std::string> unit;
  std::optional<std::string> item_id;  // kept for the reading, not shown
};

// When the work is wanted: ASAP, SEMAINE, MOIS or DATE (with `date`), and
// the days it covers ("AAAA-MM-JJ"; `to` null for "as soon as possible").
struct Wished {
  std::string kind = "ASAP";
  std::optional<std::string> date;
  std::optional<std::string> from;
  std::optional<std::string> to;
};

struct Request {
  std::string id;
  std::string organization_id;
  std::string source;
  std::string received_at;  // ISO 8601 UTC
  std::string status = kNew;
  std::string reading_state = kToRead;
  // When the reading moves on (A_LIRE → EN_COURS → LUE), ISO 8601 UTC.
  std::optional<std::string> reading_step_at;
  std::optional<std::string> light;  // VERT, ORANGE, ROUGE once read
  std::string summary;
  std::string wanted;
  std::vector<FormItem> form_items;
  Wished wished;
  // The reading detail as the screens read it (reason, lines, missing,
  // restockKnown, slot, staleAgenda, question), once read.
  std::optional<nlohmann::json> detail;
  Contact contact;
  bool contact_confirmed = false;
  long long attachments_count = 0;
  std::optional<std::string> client_id;
  std::optional<std::string> quote_id;
  std::string created_at;
  std::string updated_at;
};

nlohmann::json wished_json(const Wished& wished);
Wished wished_of(const nlohmann::json& stored);
nlohmann::json form_items_json(const std::vector<FormItem>& items, bool with_item_ids);
std::vector<FormItem> form_items_of(const nlohmann::json& stored);

// One item of the list: id, source, receivedAt, timeZone, name, summary,
// status, readingState, light, attachmentsCount.
nlohmann::json summary_json(const Request& request, const std::string& time_zone);

// The detail: the summary's members but `name` and `summary`, and contact,
// contactConfirmed, wanted, formItems, wished, detail, quoteId, clientId,
// clientName.
nlohmann::json request_json(const Request& request, const std::string& time_zone,
                            const std::optional<std::string>& client_name);

}  // namespace ardoxa::requests
