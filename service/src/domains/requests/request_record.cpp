/*
 * Turns requests into JSON and stored JSON back into their parts. `wished_json` and `wished_of`,
 * like `form_items_json` and `form_items_of`, are two directions of one format, so a key renamed
 * in one must be renamed in the other. `summary_json` and `request_json` go one way, building the
 * records of the list and of the detail from a loaded request. Absent values are written as null,
 * so each record keeps the same set of keys.
 */
#include "domains/requests/request_record.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

json nullable(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

// A missing key, a null and a value of another type all give nullopt, so the readers below can
// apply defaults instead of throwing on an odd stored value.
std::optional<std::string> text_of(const json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

json wished_json(const Wished& wished) {
  return {{"kind", wished.kind},
          {"date", nullable(wished.date)},
          {"from", nullable(wished.from)},
          {"to", nullable(wished.to)}};
}

Wished wished_of(const json& stored) {
  Wished wished;
  // Stored JSON without a usable kind falls back to ASAP: {"kind": null} gives ASAP with no days.
  wished.kind = text_of(stored, "kind").value_or("ASAP");
  wished.date = text_of(stored, "date");
  wished.from = text_of(stored, "from");
  wished.to = text_of(stored, "to");
  return wished;
}

json form_items_json(const std::vector<FormItem>& items, bool with_item_ids) {
  json list = json::array();
  for (const FormItem& item : items) {
    json line = {{"label", item.label}, {"qty", item.qty}, {"unit", nullable(item.unit)}};
    // The key is left out altogether when ids are not wanted, as in `request_json`;
    // `form_items_of` then reads back an item without an id.
    if (with_item_ids) line["itemId"] = nullable(item.item_id);
    list.push_back(std::move(line));
  }
  return list;
}

std::vector<FormItem> form_items_of(const json& stored) {
  std::vector<FormItem> items;
  // Anything but an array, null included, counts as no items.
  if (!stored.is_array()) return items;
  for (const json& line : stored) {
    items.push_back({text_of(line, "label").value_or(""), text_of(line, "qty").value_or(""),
                     text_of(line, "unit"), text_of(line, "itemId")});
  }
  return items;
}

json summary_json(const Request& request, const std::string& time_zone) {
  return {{"id", request.id},
          {"source", request.source},
          {"receivedAt", request.received_at},
          {"timeZone", time_zone},
          {"name", nullable(request.contact.name)},
          {"summary", request.summary},
          {"status", request.status},
          {"readingState", request.reading_state},
          {"light", nullable(request.light)},
          {"attachmentsCount", request.attachments_count}};
}

json request_json(const Request& request, const std::string& time_zone,
                  const std::optional<std::string>& client_name) {
  // The members shared with `summary_json` are spelled out again here, so a change to one of them
  // has to be made in both. `detail` stays null until a reading has filled it, and `clientName` is
  // null when the caller found no client.
  return {{"id", request.id},
          {"source", request.source},
          {"receivedAt", request.received_at},
          {"timeZone", time_zone},
          {"status", request.status},
          {"readingState", request.reading_state},
          {"light", nullable(request.light)},
          {"attachmentsCount", request.attachments_count},
          {"contact",
           {{"name", nullable(request.contact.name)},
            {"email", nullable(request.contact.email)},
            {"phone", nullable(request.contact.phone)},
            {"address", nullable(request.contact.address)}}},
          {"contactConfirmed", request.contact_confirmed},
          {"wanted", request.wanted},
          {"formItems", form_items_json(request.form_items, false)},
          {"wished", wished_json(request.wished)},
          {"detail", request.detail ? *request.detail : json(nullptr)},
          {"quoteId", nullable(request.quote_id)},
          {"clientId", nullable(request.client_id)},
          {"clientName", client_name ? nullable(client_name) : json(nullptr)}};
}

}  // namespace ardoxa::requests
