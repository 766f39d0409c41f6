/*
 * Turns a customer's free text into a TextReading with plain string rules, keeping no state and
 * touching no database. read_text() lowers the case of subject and text once for the searches on
 * words, dates and catalogue labels, while contact details and summary are taken from the text as
 * typed. Quantities are in thousandths and go through quantity_milli(), whether found in a text or
 * typed in a form. Dates are compared as YYYY-MM-DD strings, whose text order is their calendar
 * order. A detail that isn't found stays an empty optional.
 */
#include "domains/requests/request_reader.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/email_address.h"
#include "domains/requests/free_slots.h"
#include "text/utf8.h"

namespace ardoxa::requests {

namespace {

constexpr size_t kSummaryMax = 160;

// Works byte by byte and keeps the length, so an offset found in the lowered copy also holds in
// the original; labelled() relies on that.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

// An empty text gives one empty line, and a final line break gives an empty last line. The trim
// also removes the '\r' of CRLF endings.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    lines.push_back(trim(text.substr(start, stop - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool starts_with_any(const std::string& lowered, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const char* prefix) { return lowered.rfind(prefix, 0) == 0; });
}

// The value after "Label :" when the line starts with one of the labels.
std::optional<std::string> labelled(const std::string& line, std::initializer_list<const char*> labels) {
  const std::string lowered = lower(line);
  for (const char* label : labels) {
    const std::string prefix(label);
    if (lowered.rfind(prefix, 0) != 0) continue;
    size_t at = prefix.size();
    while (at < line.size() && line[at] == ' ') ++at;
    // A label followed by something else doesn't end the search: "Nom et prénom : Julie" fails on
    // "nom" here, then matches "nom et prénom".
    if (at >= line.size() || line[at] != ':') continue;
    const std::string value = trim(std::string_view(line).substr(at + 1));
    if (!value.empty()) return value;
  }
  return std::nullopt;
}

// The '@' belongs to the set, so "a@b@c" reaches NormalizeEmail() whole instead of being cut down
// to a plausible "a@b".
bool is_email_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+' ||
         c == '\'' || c == '@';
}

std::optional<std::string> first_email(std::string_view text) {
  // Grows outward from one '@' after another until NormalizeEmail() accepts a candidate. A full
  // stop that ends the sentence is taken off first.
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    size_t begin = at;
    while (begin > 0 && is_email_char(text[begin - 1])) --begin;
    size_t end = at + 1;
    while (end < text.size() && is_email_char(text[end])) ++end;
    while (end > at + 1 && text[end - 1] == '.') --end;
    if (auto email = rules::NormalizeEmail(text.substr(begin, end - begin))) return email;
  }
  return std::nullopt;
}

// A French phone number as written: 0 or + then at least 9 more digits,
// separated by spaces, dots or hyphens.
std::optional<std::string> first_phone(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '0' && text[i] != '+') continue;
    // A 0 or + glued to a preceding letter or digit lies inside a longer word or number and can't
    // start a phone number.
    if (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]))) continue;
    size_t end = i + 1;
    // A leading 0 is itself a digit, a + is not: "06 12 34 56 78" counts 10 and "+33 6 12 34 56
    // 78" counts 11, both within the 10 to 13 accepted below.
    int digits = text[i] == '0' ? 1 : 0;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ' ' ||
                                 text[end] == '.' || text[end] == '-')) {
      if (std::isdigit(static_cast<unsigned char>(text[end]))) ++digits;
      ++end;
    }
    if (digits >= 10 && digits <= 13) return trim(text.substr(i, end - i));
  }
  return std::nullopt;
}

// "Julie Martin <julie@exemple.fr>": the name part.
std::optional<std::string> display_name(const std::string& header) {
  const size_t angle = header.find('<');
  std::string name = trim(angle == std::string::npos ? "" : header.substr(0, angle));
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  // Without a '<' there is no name part, and a name holding an '@' is an address rather than a
  // name; both give none.
  if (name.empty() || name.find('@') != std::string::npos) return std::nullopt;
  return name;
}

// Test for the line under a closing formula: two to four words, counted by their spaces, at most
// 60 bytes, no digit and none of the listed signs. "Julie Martin" passes, "Julie" alone does not.
bool looks_like_name(const std::string& line) {
  if (line.empty() || line.size() > 60) return false;
  int words = 1;
  for (char c : line) {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '@' || c == ':' || c == ',' || c == '!' ||
        c == '?')
      return false;
    if (c == ' ') ++words;
  }
  return words >= 2 && words <= 4;
}

// Needs a leading digit and a street word between spaces: "12 rue des Lilas" passes, "rue des
// Lilas" does not.
bool looks_like_street(const std::string& lowered) {
  if (lowered.empty() || !std::isdigit(static_cast<unsigned char>(lowered[0]))) return false;
  for (const char* word : {" rue ", " avenue ", " av. ", " boulevard ", " bd ", " chemin ", " place ",
                           " allée ", " impasse ", " quai ", " route ", " cours ", " montée ", " square "}) {
    if (lowered.find(word) != std::string::npos) return true;
  }
  return false;
}

// Looks for a run of exactly five digits: "69003 Lyon" passes, while a phone number written as ten
// digits in a row does not.
bool has_postal_code(const std::string& line) {
  for (size_t i = 0; i + 5 <= line.size(); ++i) {
    if (i > 0 && std::isdigit(static_cast<unsigned char>(line[i - 1]))) continue;
    bool five = true;
    for (size_t j = i; j < i + 5; ++j) five = five && std::isdigit(static_cast<unsigned char>(line[j]));
    if (five && (i + 5 == line.size() || !std::isdigit(static_cast<unsigned char>(line[i + 5])))) return true;
  }
  return false;
}

// Passes once over the lines, where the first find of a detail stays, then searches the whole text
// for a missing e-mail or phone. Name and address have no such fallback, since nothing but their
// label or position tells them apart.
Contact contact_of(const std::vector<std::string>& lines, std::string_view text) {
  Contact contact;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string lowered = lower(line);
    // Until an e-mail is known, a sender line is used up here even if it holds no address;
    // afterwards it falls through to the tests below.
    if (auto header = labelled(line, {"de", "from", "expéditeur"}); header && !contact.email) {
      // The sender of a forwarded e-mail.
      if (auto email = first_email(*header)) {
        contact.email = email;
        if (!contact.name) contact.name = display_name(*header);
      }
      continue;
    }
    if (auto name = labelled(line, {"nom", "nom et prénom", "prénom et nom"}); name && !contact.name) {
      contact.name = name;
    } else if (auto phone = labelled(line, {"téléphone", "tél", "tel", "portable"});
               phone && !contact.phone) {
      contact.phone = first_phone(*phone);
    } else if (auto email = labelled(line, {"email", "e-mail", "mail", "courriel"});
               email && !contact.email) {
      contact.email = first_email(*email);
    } else if (auto address = labelled(line, {"adresse"}); address && !contact.address) {
      contact.address = address;
      // A postal code on the next line makes it part of the address: "12 rue des Lilas" and "69003
      // Lyon" are stored as one address of two lines.
      if (i + 1 < lines.size() && has_postal_code(lines[i + 1]))
        contact.address = *address + "\n" + lines[i + 1];
    } else if (!contact.address && looks_like_street(lowered)) {
      contact.address = line;
      // Here the next line is added only if this one doesn't already carry its own postal code.
      if (i + 1 < lines.size() && has_postal_code(lines[i + 1]) && !has_postal_code(line)) {
        contact.address = line + "\n" + lines[i + 1];
      }
    } else if (!contact.name &&
               starts_with_any(lowered, {"cordialement", "bien à vous", "bien cordialement", "merci d'avance",
                                         "bonne journée", "salutations"})) {
      // Only the first non-empty line after the closing is tried; if it doesn't look like a name,
      // the search stops there.
      for (size_t j = i + 1; j < lines.size(); ++j) {
        if (lines[j].empty()) continue;
        if (looks_like_name(lines[j])) contact.name = lines[j];
        break;
      }
    }
  }
  // Reached with no e-mail when no header or label gave one, or when the labelled value couldn't
  // be read as an address.
  if (!contact.email) contact.email = first_email(text);
  if (!contact.phone) contact.phone = first_phone(text);
  return contact;
}

bool contains_any(const std::string& lowered, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* word) { return lowered.find(word) != std::string::npos; });
}

// Index 0 is taken as the last day of the week and adds nothing, while index 3 adds 4 days. An
// unreadable date is treated like index 0.
std::string end_of_week(const std::string& today) {
  const auto date = rules::ReadCalendarDate(today);
  const int day = date ? rules::WeekDayIndex(*date) : 0;
  return add_days(today, day == 0 ? 0 : 7 - day);
}

std::string end_of_month(const std::string& today) {
  const auto date = rules::ReadCalendarDate(today);
  if (!date) return today;
  return rules::FormatCalendarDate({date->year, date->month, rules::DaysInMonth(date->year, date->month)});
}

// "le 12/05", "le 12/05/2027": the next such date from today.
std::optional<std::string> dated(const std::string& lowered, const std::string& today) {
  const auto now = rules::ReadCalendarDate(today);
  if (!now) return std::nullopt;
  for (size_t at = lowered.find("le "); at != std::string::npos; at = lowered.find("le ", at + 1)) {
    // Skips an "le " that merely ends a longer word, as in "simple 12/05".
    if (at > 0 && std::isalpha(static_cast<unsigned char>(lowered[at - 1]))) continue;
    size_t i = at + 3;
    // Reads at most `most` digits from i and leaves i on the first character not taken; false
    // means that no digit stood there.
    auto number = [&](int& value, int most) {
      int digits = 0;
      value = 0;
      while (i < lowered.size() && std::isdigit(static_cast<unsigned char>(lowered[i])) && digits < most) {
        value = value * 10 + (lowered[i] - '0');
        ++i;
        ++digits;
      }
      return digits > 0;
    };
    int day = 0;
    int month = 0;
    int year = 0;
    if (!number(day, 2) || i >= lowered.size() || lowered[i] != '/') continue;
    ++i;
    if (!number(month, 2)) continue;
    if (i < lowered.size() && lowered[i] == '/') {
      ++i;
      if (!number(year, 4)) continue;
    }
    // 0 stands for a year that wasn't written.
    if (year == 0) year = now->year;
    // Day 0 is raised to 1 just for the formatting; the `day < 1` test below still refuses it.
    const std::string text = rules::FormatCalendarDate({year, month, std::max(1, day)});
    if (!rules::IsCalendarDate(text) || day < 1) continue;
    // With today at 2026-09-01, "le 12/05" first gives 2026-05-12, which is past, and so becomes
    // 2027-05-12.
    if (text < today) {
      const std::string next = rules::FormatCalendarDate({year + 1, month, day});
      // 29/02 may not exist in the following year; the search then goes on to the next "le ".
      if (rules::IsCalendarDate(next)) return next;
      continue;
    }
    return text;
  }
  return std::nullopt;
}

// The most precise wish wins: a written date, then the week, then the month, and otherwise as soon
// as possible. That last case has no end date, so assess() can't find a slot too late for it.
Wished wished_of_text(const std::string& lowered, const std::string& today) {
  if (auto date = dated(lowered, today)) return {"DATE", date, date, date};
  if (contains_any(lowered, {"cette semaine"})) return {"SEMAINE", std::nullopt, today, end_of_week(today)};
  if (contains_any(lowered, {"ce mois", "dans le mois"})) {
    return {"MOIS", std::nullopt, today, end_of_month(today)};
  }
  return {"ASAP", std::nullopt, today, std::nullopt};
}

// The words that pick an item out of a text: its label up to its second
// significant word ("porte intérieure", "pose de porte", "déplacement").
std::string key_of(const std::string& lowered_label) {
  size_t significant = 0;
  size_t at = 0;
  while (at < lowered_label.size()) {
    size_t end = lowered_label.find(' ', at);
    if (end == std::string::npos) end = lowered_label.size();
    const std::string word = lowered_label.substr(at, end - at);
    // Words under three bytes or starting with a digit don't count, but stay in the key: "porte 83
    // intérieure gauche" gives "porte 83 intérieure".
    if (word.size() >= 3 && !std::isdigit(static_cast<unsigned char>(word[0]))) ++significant;
    if (significant == 2) return lowered_label.substr(0, end);
    at = end + 1;
  }
  return lowered_label;
}

// What may stand between a quantity and the item it counts: "4 x poignée",
// "20 m² de parquet", "2 portes".
bool counts_item(std::string_view between) {
  // The transparent std::less<> lets count() look up a string_view without building a string for
  // each word.
  static const std::set<std::string, std::less<>> kFiller = {
      "x",     "×",      "de",     "d'",     "du",     "des",     "m2",      "m²",
      "m",     "mètres", "ml",     "l",      "litres", "kg",      "h",       "heures",
      "jours", "pièces", "pieces", "unités", "lots",   "forfait", "forfaits"};
  size_t at = 0;
  while (at < between.size()) {
    while (at < between.size() && between[at] == ' ') ++at;
    size_t end = at;
    while (end < between.size() && between[end] != ' ') ++end;
    // One word outside the list breaks the link: "3 grandes portes" gives no quantity for
    // "portes". Nothing but spaces in between is accepted.
    if (end > at && !kFiller.count(between.substr(at, end - at))) return false;
    at = end;
  }
  return true;
}

// The quantity written just before a match ("3 portes", "12 m2 de").
std::optional<long long> quantity_before(const std::string& lowered, size_t match) {
  // Looks back 24 bytes at most, so a number further up in the text isn't attached to the item.
  const size_t from = match > 24 ? match - 24 : 0;
  std::optional<long long> found;
  size_t i = from;
  while (i < match) {
    // A digit glued to a letter is not a quantity: in "12 m2 de parquet" the 2 of "m2" is passed
    // over and 12 remains.
    if (!std::isdigit(static_cast<unsigned char>(lowered[i])) ||
        (i > from && std::isalnum(static_cast<unsigned char>(lowered[i - 1])))) {
      ++i;
      continue;
    }
    size_t end = i;
    // A comma or dot belongs to the number only when a digit follows it, as in "2,5".
    while (end < match && (std::isdigit(static_cast<unsigned char>(lowered[end])) ||
                           ((lowered[end] == ',' || lowered[end] == '.') && end + 1 < match &&
                            std::isdigit(static_cast<unsigned char>(lowered[end + 1])))))
      ++end;
    const std::string_view between = std::string_view(lowered).substr(end, match - end);
    const auto quantity = quantity_milli(std::string_view(lowered).substr(i, end - i));
    // Overwritten at each number, so the one nearest the match decides. In "2 fenêtres et 3
    // portes", 2 is refused for "portes" because of the words between, then 3 gives 3000.
    found = quantity && counts_item(between) ? quantity : std::nullopt;
    i = end;
  }
  return found;
}

}  // namespace

// Reads whole part and decimals as integers, with no floating-point rounding: "12,5" gives whole
// 12 and fraction 5, padded to 500, hence 12500. Zero, signs, a second separator and more than
// three decimals give none.
std::optional<long long> quantity_milli(std::string_view typed) {
  const std::string text = trim(typed);
  // Twelve characters keep the whole part below 10^12, so the multiplication by 1000 can't
  // overflow before the limit of 1,000,000 is checked.
  if (text.empty() || text.size() > 12) return std::nullopt;
  long long whole = 0;
  long long fraction = 0;
  int fraction_digits = 0;
  bool in_fraction = false;
  for (char c : text) {
    if (c == ',' || c == '.') {
      if (in_fraction) return std::nullopt;
      in_fraction = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      if (in_fraction) {
        if (++fraction_digits > 3) return std::nullopt;
        fraction = fraction * 10 + (c - '0');
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  // Refuses a separator with nothing after it, such as "3,".
  if (in_fraction && fraction_digits == 0) return std::nullopt;
  while (fraction_digits < 3) {
    fraction *= 10;
    ++fraction_digits;
  }
  const long long milli = whole * 1000 + fraction;
  if (milli <= 0 || whole > 1'000'000) return std::nullopt;
  return milli;
}

// Takes the subject if anything is left of it, then the first telling line of the text, then the
// start of the text. The result is empty only when both inputs are blank.
std::string summary_of(std::string_view subject, std::string_view text) {
  std::string summary = trim(subject);
  // Each prefix is tried once, in this order, on what the previous ones left: "Fwd: Re: Devis"
  // becomes "Devis".
  for (const char* prefix : {"fwd:", "fw:", "tr:", "re:", "tr :", "fwd :"}) {
    if (lower(summary).rfind(prefix, 0) == 0)
      summary = trim(std::string_view(summary).substr(std::string(prefix).size()));
  }
  if (summary.empty()) {
    for (std::string line : lines_of(text)) {
      // "Bonjour, je voudrais…": what follows the greeting.
      if (starts_with_any(lower(line), {"bonjour", "bonsoir", "madame", "monsieur"})) {
        const size_t stop = line.find_first_of(",!");
        line = stop == std::string::npos ? "" : trim(std::string_view(line).substr(stop + 1));
      }
      const std::string lowered = lower(line);
      // Passes over short lines, "Label :" lines and mail headers, forwarding separators, closings
      // and quoted lines. A greeting with nothing after it is empty by now and falls under the
      // length test.
      if (line.size() < 12 || line.find(':') != std::string::npos || line.rfind("---", 0) == 0 ||
          starts_with_any(lowered, {"cordialement", ">"}))
        continue;
      summary = line;
      break;
    }
  }
  // A UTF-8 character takes at most four bytes, so 640 bytes are enough for the 160 characters
  // kept.
  if (summary.empty()) summary = trim(text.substr(0, std::min<size_t>(text.size(), kSummaryMax * 4)));
  // Only an unaccented first letter is raised; a multi-byte one such as "é" stays as it is.
  if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z')
    summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
  if (char_count(summary) <= kSummaryMax) return summary;
  // 159 characters leave room for the ellipsis within the 160.
  return trim(cut_chars(summary, kSummaryMax - 1)) + "…";
}

TextReading read_text(std::string_view subject, std::string_view text,
                      const std::vector<CatalogueEntry>& catalogue, const std::string& today) {
  TextReading reading;
  // The line break keeps the last word of the subject apart from the first word of the text.
  const std::string lowered = lower(std::string(subject) + "\n" + std::string(text));
  reading.unwanted =
      contains_any(lowered, {"viagra", "casino", "bitcoin", "crypto", "gagnez", "cliquez ici",
                             "référencement", "loterie", "prêt rapide", "unsubscribe", "désinscri"});
  const std::vector<std::string> lines = lines_of(text);
  reading.contact = contact_of(lines, text);
  reading.wished = wished_of_text(lowered, today);
  reading.summary = summary_of(subject, text);
  bool in_word = false;
  for (char c : lowered) {
    // Bytes from 0x80 up count as letters, so the accent in "réparer" doesn't split it into two
    // words.
    const bool letter =
        std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) >= 0x80);
    if (letter && !in_word) ++reading.words;
    in_word = letter;
  }
  // Gives at most one line per catalogue item, from the first place where its full label occurs,
  // or failing that its shorter key_of(). The quantity is looked for before that place only.
  for (const CatalogueEntry& entry : catalogue) {
    const std::string label = lower(entry.label);
    size_t match = lowered.find(label);
    if (match == std::string::npos) match = lowered.find(key_of(label));
    if (match == std::string::npos) continue;
    reading.lines.push_back({entry.id, entry.label, quantity_before(lowered, match), entry.unit});
  }
  // Set from the words alone, even if items were found; assess() consults it only when a request
  // has no line at all.
  reading.asks_work = contains_any(
      lowered, {"pose", "poser", "installer", "installation", "réparer", "réparation", "changer", "remplacer",
                "fabriquer", "fabrication", "rénover", "refaire", "travaux", "monter"});
  return reading;
}

}  // namespace ardoxa::requests
