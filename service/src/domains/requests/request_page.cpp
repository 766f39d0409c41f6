/*
 * Serves a script-free HTML form at the organisation's request link and turns its submission into
 * an arrival. The GET route resolves the token and renders page() with no values. The POST route
 * decodes the body into a Form, and arrival_of() checks it field by field before arrive() records
 * it. The first bad field throws a Refusal, which the route catches to render the same page again
 * with the message and what the customer typed. Both directions use shown_items(), so the fields
 * read are the ones displayed.
 */
#include "domains/requests/request_page.h"

#include <map>

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/local_date.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/company/identity_store.h"
#include "domains/requests/request_channels.h"
#include "domains/requests/request_handling.h"
#include "domains/requests/request_reader.h"
#include "domains/requests/request_reading.h"
#include "http/api_error.h"

namespace ardoxa::requests {

namespace {

// Nothing may load or run by default, so a script, style or image added to the page stays blocked
// until this policy changes. The form can still post to its own origin, and no other page can
// frame it.
constexpr const char* kPolicy =
    "default-src 'none'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'; img-src 'none'";
// Largest form submission: the text and every field, percent-encoded.
constexpr size_t kMaxForm = 256 * 1024;

using Form = std::map<std::string, std::string>;

// Returns -1 for anything but a hexadecimal digit, which form_decode() uses to detect a broken
// escape.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one name or value: "caf%C3%A9+noir" becomes "café noir", the two escapes giving the two
// UTF-8 bytes of é. A percent sign without two hexadecimal digits after it, as in "50%" or "%4",
// is kept as typed.
std::string form_decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
               hex_value(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Cuts at & and = before decoding, so an encoded %26 or %3D inside a value does not split it. A
// piece without = is skipped, and when a name comes twice the last value wins: "a=1&a=2" gives 2.
Form read_form(std::string_view body) {
  Form form;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    const size_t equals = pair.find('=');
    if (equals != std::string_view::npos)
      form[form_decode(pair.substr(0, equals))] = form_decode(pair.substr(equals + 1));
    start = end + 1;
  }
  return form;
}

// A missing field reads the same as an empty one, so callers need no separate case.
std::string field(const Form& form, const std::string& name) {
  const auto found = form.find(name);
  return found == form.end() ? "" : found->second;
}

// Wraps `body` in the document as it is, so callers must have escaped every value they put in it.
Reply html(std::string body, int status = 200) {
  Reply reply = Reply::file(
      "<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
      "content=\"width=device-width, initial-scale=1\"><meta name=\"referrer\" content=\"no-referrer\">"
      "<title>Demande de travaux</title></head><body>" +
          body + "</body></html>",
      "text/html; charset=utf-8");
  reply.status = status;
  // The link's token is in the page's URL, so the referrer policy keeps it from being passed on to
  // other sites. no-store keeps typed contact details out of caches.
  reply.headers = {{"content-security-policy", kPolicy},
                   {"x-content-type-options", "nosniff"},
                   {"cache-control", "no-store"},
                   {"referrer-policy", "no-referrer"}};
  return reply;
}

// Items are moved out of the temporary list, which lives until the loop ends. arrival_of() walks
// this list rather than the submitted names, so a quantity sent for an item that is not offered is
// ignored.
std::vector<catalogue::Item> shown_items(Connection& db, const std::string& organization_id) {
  std::vector<catalogue::Item> shown;
  for (catalogue::Item& item : catalogue::list_items(db, organization_id, false)) {
    if (item.fields.on_request_link) shown.push_back(std::move(item));
  }
  return shown;
}

// An unknown unit gives an empty string rather than an error, so the item is still shown.
const char* unit_words(const std::string& unit) {
  static const std::map<std::string, const char*> kUnits = {
      {"PIECE", "pièce(s)"}, {"HEURE", "heure(s)"}, {"JOUR", "jour(s)"},
      {"M2", "m²"},          {"M3", "m³"},          {"METRE", "mètre(s)"},
      {"KG", "kg"},          {"LITRE", "litre(s)"}, {"FORFAIT", "forfait"}};
  const auto found = kUnits.find(unit);
  return found == kUnits.end() ? "" : found->second;
}

// `label`, `name` and `type` go in unescaped and must be literals from this code; only the
// customer's value is escaped. maxlength merely helps in the browser, as arrival_of() checks
// lengths again.
std::string input(const char* label, const char* name, const char* type, int max, const Form& form) {
  return std::string("<p><label for=\"") + name + "\">" + label + "</label><br><input id=\"" + name +
         "\" name=\"" + name + "\" type=\"" + type + "\" maxlength=\"" + std::to_string(max) + "\" value=\"" +
         html_escape(field(form, name)) + "\"></p>";
}

Reply page(Connection& db, const std::string& organization_id, const Form& form, const std::string& error,
           int status = 200) {
  const auto identity = company::find_identity(db, organization_id);
  std::string body = "<main><h1>" + html_escape(identity ? identity->legal_name : "") + "</h1>";
  if (identity && identity->siret) body += "<p>SIRET " + html_escape(*identity->siret) + "</p>";
  body += "<p>Décrivez votre besoin : l'entreprise vous répond au plus vite.</p>";
  if (!error.empty()) body += "<p role=\"alert\"><strong>" + html_escape(error) + "</strong></p>";
  // Without an action attribute, the form posts back to the address it was loaded from, token
  // included.
  body += "<form method=\"post\">";
  const auto items = shown_items(db, organization_id);
  if (!items.empty()) {
    body += "<fieldset><legend>Ce dont vous avez besoin</legend>";
    for (const catalogue::Item& item : items) {
      // The name carries the item's id, and arrival_of() rebuilds the same "qty_" name to find the
      // quantity, so the two must change together.
      const std::string name = "qty_" + item.id;
      body += "<p><label for=\"" + name + "\">" + html_escape(item.fields.label) + " (" +
              unit_words(item.fields.unit) + ")</label> <input id=\"" + name + "\" name=\"" + name +
              "\" inputmode=\"decimal\" size=\"6\" maxlength=\"12\" value=\"" +
              html_escape(field(form, name)) + "\"></p>";
    }
    body += "</fieldset>";
  }
  body +=
      "<p><label for=\"texte\">Votre demande</label><br><textarea id=\"texte\" name=\"texte\" rows=\"8\" "
      "cols=\"60\" maxlength=\"20000\">" +
      html_escape(field(form, "texte")) + "</textarea></p>";
  const std::string when = field(form, "quand");
  // Marks the choice already submitted. On a first display none is marked and the browser picks
  // the first, ASAP, which is also what arrival_of() assumes for an empty value.
  auto option = [&](const char* value, const char* label) {
    return std::string("<option value=\"") + value + "\"" + (when == value ? " selected" : "") + ">" + label +
           "</option>";
  };
  body += "<p><label for=\"quand\">Pour quand</label><br><select id=\"quand\" name=\"quand\">" +
          option("ASAP", "Dès que possible") + option("SEMAINE", "Cette semaine") +
          option("MOIS", "Ce mois-ci") + option("DATE", "À une date précise") + "</select></p>";
  body += input("Date souhaitée (si précise)", "date", "date", 10, form);
  body += input("Votre nom", "nom", "text", 120, form);
  body += input("Votre email", "email", "email", 254, form);
  body += input("Votre téléphone", "telephone", "tel", 30, form);
  body +=
      "<p><label for=\"adresse\">Adresse des travaux</label><br><textarea id=\"adresse\" name=\"adresse\" "
      "rows=\"3\" cols=\"60\" maxlength=\"300\">" +
      html_escape(field(form, "adresse")) + "</textarea></p>";
  body += "<p><button type=\"submit\">Envoyer ma demande</button></p></form></main>";
  return html(body, status);
}

// Carries a message for the customer from any depth of the form checks to the POST route. It is
// separate from ApiError so that a typing mistake yields the page again.
struct Refusal {
  std::string message;
};

std::optional<std::string> checked_optional(const rules::TextRule& rule, const std::string& value,
                                            const char* what) {
  const auto checked = rules::CheckOptionalText(rule, value);
  if (!checked.ok()) throw Refusal{std::string(what) + " : " + checked.message()};
  return checked.value();
}

// Checks the fields in turn and stops at the first bad one, so the customer sees one message at a
// time. It only reads the database, so a Refusal leaves nothing half written.
Arrival arrival_of(Connection& db, const std::string& organization_id, const Form& form,
                   const std::string& today) {
  Arrival arrival{.organization_id = organization_id, .source = kFromLink};
  const auto name = checked_optional(rules::OptionalText(120), field(form, "nom"), "Nom");
  if (!name) throw Refusal{"Nom : vide"};
  arrival.contact.name = name;
  const std::string typed_email = field(form, "email");
  const auto email = rules::CheckOptionalEmailAddress(typed_email);
  if (!email.ok()) throw Refusal{"Email : " + email.message()};
  arrival.contact.email = email.value();
  arrival.contact.phone = checked_optional(rules::OptionalText(30), field(form, "telephone"), "Téléphone");
  // The company needs some way to answer, so one of the two is enough but neither is not.
  if (!arrival.contact.email && !arrival.contact.phone) throw Refusal{"téléphone ou email"};
  arrival.contact.address =
      checked_optional(rules::OptionalText(300, true), field(form, "adresse"), "Adresse");
  const auto text =
      checked_optional(rules::OptionalText(kMaxText, true), field(form, "texte"), "Votre demande");
  arrival.wanted = text.value_or("");
  for (const catalogue::Item& item : shown_items(db, organization_id)) {
    const std::string typed = field(form, "qty_" + item.id);
    if (typed.empty()) continue;
    // Only the validity of the quantity is tested here; the arrival keeps the text as typed, with
    // the item's label, unit and id. An empty quantity means the item is not wanted.
    if (!quantity_milli(typed)) throw Refusal{item.fields.label + " : quantité invalide"};
    arrival.form_items.push_back({item.fields.label, typed, unit_words(item.fields.unit), item.id});
  }
  // Either free text or at least one item makes a request; both empty is refused.
  if (arrival.wanted.empty() && arrival.form_items.empty()) throw Refusal{"Votre demande : vide"};
  const std::string when = field(form, "quand");
  // The default is as soon as possible: it starts today and has no end. A week or a month keeps
  // that start and adds an end, while a precise date fills all three dates with the same day.
  Wished wished{"ASAP", std::nullopt, today, std::nullopt};
  if (when == "SEMAINE" || when == "MOIS") {
    wished.kind = when;
    // The end of the week or the month, as the reader counts it.
    wished.to = read_text("", when == "SEMAINE" ? "cette semaine" : "ce mois", {}, today).wished.to;
  } else if (when == "DATE") {
    const std::string date = field(form, "date");
    // Comparing as text is right for the AAAA-MM-JJ form, where text order is date order, which is
    // why the calendar check comes first. Today itself is accepted.
    if (!rules::IsCalendarDate(date) || date < today) throw Refusal{"Date souhaitée : date invalide"};
    wished = {"DATE", date, date, date};
  } else if (!when.empty() && when != "ASAP") {
    throw Refusal{"Pour quand : choix invalide"};
  }
  arrival.wished = wished;
  return arrival;
}

}  // namespace

// Escapes both kinds of quote as well as markup, so the result fits in element text and in quoted
// attributes alike. Each input byte is handled once, so "<" gives "&lt;" and its ampersand is not
// escaped again. Bytes of accented characters pass through unchanged.
std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

void add_request_page_routes(Router& router, Services& services) {
  router.add("GET", "/demande/{token}", "requestPage", Access::Public, [&services](RequestContext& context) {
    return services.database.read([&](Connection& db) {
      const auto organization_id = organization_of_link(db, context.path_param("token"));
      if (!organization_id)
        return html("<main><h1>Page introuvable</h1><p>Ce lien de demande ne marche plus.</p></main>", 404);
      return page(db, *organization_id, {}, "");
    });
  });

  router.add("POST", "/demande/{token}", "requestPageSubmit", Access::Public,
             [&services](RequestContext& context) {
               const HttpRequest& request = context.request();
               if (request.body.size() > kMaxForm) throw ApiError(413, "TROP_GROS");
               const std::string type = request.header("content-type");
               // Matching only the start accepts a parameter after the type, such as ";
               // charset=utf-8".
               if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
                 throw ApiError(415, "TYPE_DE_CONTENU");
               const Form form = read_form(request.body);
               const TimePoint now = services.clock.now();
               return services.database.write([&](Connection& db) {
                 // The token is resolved again in the write, so a link renewed or revoked while
                 // the customer was typing gives the 404 page and records nothing.
                 const auto organization_id = organization_of_link(db, context.path_param("token"));
                 if (!organization_id)
                   return html(
                       "<main><h1>Page introuvable</h1><p>Ce lien de demande ne marche plus.</p></main>",
                       404);
                 // The Refusal is caught inside the write so that the page can be rebuilt on the
                 // same connection. Other errors pass through to the router.
                 try {
                   const Arrival arrival =
                       arrival_of(db, *organization_id, form, local_date(now, zone_of(db, *organization_id)));
                   arrive(db, arrival, now);
                 } catch (const Refusal& refusal) {
                   return page(db, *organization_id, form, refusal.message, 400);
                 }
                 return html(
                     "<main><h1>Demande envoyée</h1><p>Merci ! Votre demande est bien arrivée. "
                     "L'entreprise revient vers vous très vite.</p></main>");
               });
             },
             {.max_body = kMaxForm});
}

}  // namespace ardoxa::requests
