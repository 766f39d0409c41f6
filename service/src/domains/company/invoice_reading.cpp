/*
 * Extracts text from a PDF's uncompressed streams and guesses from it the kind of document, the
 * priced offers and how the client is addressed. pdf_text_lines finds the streams and hands each
 * to stream_lines, which follows the text operators and decodes the strings they show.
 * read_invoice then goes over the lines once, splitting each into words for the kind and the
 * address, and trying it as an offer. Accents and case are folded before words or labels are
 * compared, while the labels returned keep their spelling.
 */
#include "domains/company/invoice_reading.h"

#include <algorithm>
#include <cctype>

#include "text/utf8.h"

namespace ardoxa::company {
namespace {

using nlohmann::json;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }
bool is_delimiter(char c) { return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }

// A byte of a string shown with a standard font: ASCII, "€" at 0x80, Latin-1
// above 0xA0; other bytes are dropped.
void append_byte(std::u32string& text, unsigned char byte) {
  if (byte == 0x80) {
    text.push_back(U'€');
  } else if (byte == 0x92) {
    // 0x92 is the typographic apostrophe in the Windows Latin encoding, common in French text.
    text.push_back(U'’');
  } else if (byte >= 0x20 && byte < 0x7f) {
    text.push_back(byte);
  } else if (byte >= 0xa0) {
    // Latin-1 bytes equal their Unicode code points, so no table is needed. 0xa0 itself is the
    // no-break space, which amount_cents accepts between thousands.
    text.push_back(byte);
  } else if (byte == '\t') {
    text.push_back(U' ');
  }
}

std::string decode_string(const std::string& bytes) {
  std::u32string text;
  // The bytes FE FF mark UTF-16, high byte first; without them the string is read byte by byte.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xfe &&
      static_cast<unsigned char>(bytes[1]) == 0xff) {
    // Takes whole pairs, so a lone last byte is ignored. The pair 20 AC gives 0x20AC, the euro
    // sign.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const char32_t unit =
          (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
      // Surrogate halves are dropped rather than joined, as one alone cannot be encoded in UTF-8.
      if (unit >= 0x20 && (unit < 0xd800 || unit > 0xdfff)) text.push_back(unit);
    }
  } else {
    for (const char c : bytes) append_byte(text, static_cast<unsigned char>(c));
  }
  return utf8_encode(text);
}

// A literal string "( … )" starting at `i` (on the parenthesis); moves `i` past it.
std::string literal_string(std::string_view content, std::size_t& i) {
  std::string bytes;
  // Balanced parentheses may stand unescaped inside a string: "(a(b)c)" yields a(b)c. Only the
  // parenthesis that brings the depth to 0 ends the string, and it is not kept.
  int depth = 1;
  ++i;
  while (i < content.size() && depth > 0) {
    const char c = content[i++];
    if (c == '\\' && i < content.size()) {
      const char e = content[i++];
      switch (e) {
        case 'n':
          bytes.push_back('\n');
          break;
        case 'r':
          bytes.push_back('\r');
          break;
        case 't':
          bytes.push_back('\t');
          break;
        case 'b':
          bytes.push_back('\b');
          break;
        case 'f':
          bytes.push_back('\f');
          break;
        case '\r':
          // A backslash at the end of a line continues the string, so neither is kept; CR LF
          // counts as one line end.
          if (i < content.size() && content[i] == '\n') ++i;
          break;
        case '\n':
          break;
        default:
          if (e >= '0' && e <= '7') {
            // One to three octal digits: \200 is 2 × 64 = 128, or 0x80, which append_byte turns
            // into the euro sign. The mask below keeps the low byte of values above 255, such as
            // \777.
            int value = e - '0';
            for (int k = 0; k < 2 && i < content.size() && content[i] >= '0' && content[i] <= '7'; ++k) {
              value = value * 8 + (content[i++] - '0');
            }
            bytes.push_back(static_cast<char>(value & 0xff));
          } else {
            // Any other escaped character stands for itself. This is how \( and \) enter the text
            // without changing the depth.
            bytes.push_back(e);
          }
      }
    } else if (c == '(') {
      ++depth;
      bytes.push_back(c);
    } else if (c == ')') {
      if (--depth > 0) bytes.push_back(c);
    } else {
      bytes.push_back(c);
    }
  }
  return bytes;
}

// A hexadecimal string "< … >" starting at `i`; moves `i` past it.
std::string hex_string(std::string_view content, std::size_t& i) {
  std::string digits;
  ++i;
  while (i < content.size() && content[i] != '>') {
    if (std::isxdigit(static_cast<unsigned char>(content[i]))) digits.push_back(content[i]);
    ++i;
  }
  ++i;
  // A missing last digit counts as 0, so "<414>" is read as 41 40.
  if (digits.size() % 2) digits.push_back('0');
  std::string bytes;
  for (std::size_t k = 0; k < digits.size(); k += 2) {
    bytes.push_back(static_cast<char>(std::stoi(digits.substr(k, 2), nullptr, 16)));
  }
  return bytes;
}

// The text lines one content stream draws.
void stream_lines(std::string_view content, std::vector<std::string>& lines) {
  std::string line;
  // In a content stream the operands come before their operator, so strings wait here until the
  // operator tells whether they are shown.
  std::vector<std::string> strings;
  const auto end_line = [&] {
    const std::string kept = trim(line);
    if (!kept.empty()) lines.push_back(kept);
    line.clear();
  };
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    // Skipping the brackets lets the strings of a TJ array gather and be joined: "[(Fac) -20
    // (ture)] TJ" gives "Facture", the spacing number being ignored.
    if (is_space(c) || c == '[' || c == ']') {
      ++i;
    } else if (c == '%') {
      while (i < content.size() && content[i] != '\n' && content[i] != '\r') ++i;
    } else if (c == '(') {
      strings.push_back(decode_string(literal_string(content, i)));
    } else if (c == '<' && i + 1 < content.size() && content[i + 1] != '<') {
      strings.push_back(decode_string(hex_string(content, i)));
    } else {
      // Takes at least one byte, even a lone delimiter, so the loop always moves forward.
      const std::size_t start = i++;
      while (i < content.size() && !is_space(content[i]) && !is_delimiter(content[i]) && content[i] != '[' &&
             content[i] != ']') {
        ++i;
      }
      const std::string_view token = content.substr(start, i - start);
      // These two operators move to the next line before showing their string, so the current line
      // ends first.
      if (token == "'" || token == "\"") end_line();
      if (token == "Tj" || token == "TJ" || token == "'" || token == "\"") {
        for (const std::string& shown : strings) line += shown;
        strings.clear();
      } else if (token == "Td" || token == "TD" || token == "T*" || token == "Tm" || token == "BT" ||
                 token == "ET") {
        // Each positioning operator breaks the line, so a label and its amount can make an offer
        // only when no such operator comes between them.
        end_line();
        strings.clear();
      } else if (!token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '*')) {
        // Another operator has used up its operands; strings left over would otherwise be shown by
        // the next Tj. Numbers do not start with a letter, so they leave the strings waiting.
        strings.clear();
      }
    }
  }
  // Keeps the last line of a stream that does not finish with a positioning operator.
  end_line();
}

std::string lower_without_accents(std::string_view text) {
  std::u32string out;
  for (char32_t c : utf8_decode(text)) {
    if (c < 0x80) {
      out.push_back(static_cast<char32_t>(std::tolower(static_cast<int>(c))));
      continue;
    }
    // The two lists pair up character by character and must stay the same length. Accented
    // capitals map straight to plain small letters, as tolower is used for ASCII only.
    const std::u32string_view from = U"àâäáãçéèêëíìîïñóòôöõúùûüÿÀÂÄÁÃÇÉÈÊËÍÌÎÏÑÓÒÔÖÕÚÙÛÜŸ";
    const std::u32string_view to = U"aaaaaceeeeiiiinooooouuuuyaaaaaceeeeiiiinooooouuuuy";
    const std::size_t at = from.find(c);
    out.push_back(at == std::u32string_view::npos ? c : to[at]);
  }
  return utf8_encode(out);
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : lower_without_accents(text)) {
    // Anything but a letter ends a word, so "l'acompte" gives "l" and "acompte", and a number
    // gives no word.
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Reads "1 234,56", "90", "12.50", "1.234,56" as cents.
std::optional<long long> amount_cents(std::string_view text) {
  std::string digits;
  std::string decimals;
  bool in_decimals = false;
  std::u32string chars = utf8_decode(text);
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const char32_t c = chars[k];
    if (c >= U'0' && c <= U'9') {
      (in_decimals ? decimals : digits).push_back(static_cast<char>(c));
    } else if ((c == U',' || c == U'.') && !in_decimals) {
      // A separator followed by exactly two digits at the end is the decimal one.
      const std::size_t left = chars.size() - k - 1;
      // A comma may also have a single digit after it: "12,5" is padded to 1250 cents. In
      // "1.234,56" the point has six characters after it and is skipped as a thousands separator,
      // while the comma has two and starts the decimals, giving 123456.
      if (left == 2 || (c == U',' && left == 1)) {
        in_decimals = true;
      } else if (c == U',') {
        // A comma anywhere else, as in "1,234", is ambiguous, so the amount is refused rather than
        // guessed.
        return std::nullopt;
      }
    } else if (c != U' ' && c != U'\u00a0' && c != U'\u202f') {
      return std::nullopt;
    }
  }
  // Nine digits at most keeps stoll and the multiplication by 100 well within a long long.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  while (decimals.size() < 2) decimals.push_back('0');
  return std::stoll(digits) * 100 + std::stoll(decimals);
}

bool summary_label(std::string_view label) {
  const std::string key = lower_without_accents(label);
  for (const std::string_view word : {"total", "sous-total", "tva", "net a payer", "montant", "acompte",
                                      "reste a payer", "remise", "solde", "deja regle", "ht", "ttc"}) {
    // Compares the start of the folded label, so "Total TTC" is caught by "total" and "Net à
    // payer" by "net a payer".
    if (key.starts_with(word)) return true;
  }
  return false;
}

// An offer read from a line ending in a euro amount.
std::optional<json> offer_of(const std::string& line) {
  std::string rest = trim(line);
  bool euro = false;
  for (const std::string_view sign : {"€", "EUR", "euros"}) {
    // Strictly longer: a line holding only the sign has neither amount nor label.
    if (rest.size() > sign.size() && rest.ends_with(sign)) {
      rest = trim(rest.substr(0, rest.size() - sign.size()));
      euro = true;
      break;
    }
  }
  if (!euro) return std::nullopt;
  // The amount: the trailing run of digits, separators and spaces.
  std::u32string chars = utf8_decode(rest);
  // Walks back over the amount by characters, not bytes, since the no-break spaces take several
  // bytes in UTF-8.
  std::size_t start = chars.size();
  while (start > 0) {
    const char32_t c = chars[start - 1];
    if ((c >= U'0' && c <= U'9') || c == U',' || c == U'.' || c == U' ' || c == U'\u00a0' || c == U'\u202f') {
      --start;
    } else {
      break;
    }
  }
  // Leave a number that belongs to the label ("Lot 3") out of the amount.
  while (start < chars.size() && !(chars[start] >= U'0' && chars[start] <= U'9')) ++start;
  const std::string amount = trim(utf8_encode(chars.substr(start)));
  // The label, without the leaders and colons before the amount.
  std::size_t label_end = start;
  // For "Pose de parquet ..... 450,00 €" the amount starts at the 4, the dots and spaces before it
  // are dropped, and the offer is "Pose de parquet" at 45000 cents.
  while (label_end > 0 &&
         std::u32string_view(U" \u00a0:-–.…").find(chars[label_end - 1]) != std::u32string_view::npos) {
    --label_end;
  }
  // Trimmed again after the cut, which may fall just after a space.
  const std::string label = trim(cut_chars(trim(utf8_encode(chars.substr(0, label_end))), 80));
  const auto cents = amount_cents(amount);
  // Up to 1,000,000 euros inclusive. A line with no digits gives an empty amount, which
  // amount_cents refuses.
  if (!cents || *cents > 100'000'000 || label.empty() || has_control_character(label) ||
      summary_label(label)) {
    return std::nullopt;
  }
  return json{{"label", label}, {"priceCents", *cents}};
}

}  // namespace

bool looks_like_pdf(std::string_view bytes) {
  return bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos;
}

std::vector<std::string> pdf_text_lines(std::string_view pdf) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while ((at = pdf.find("stream", at)) != std::string_view::npos) {
    // The word is also found inside "endstream", which opens nothing and is stepped over.
    if (at >= 3 && pdf.substr(at - 3, 3) == "end") {
      at += 6;
      continue;
    }
    std::size_t begin = at + 6;
    // The line end after the keyword, CR LF or LF, is not part of the data.
    if (begin < pdf.size() && pdf[begin] == '\r') ++begin;
    if (begin < pdf.size() && pdf[begin] == '\n') ++begin;
    const std::size_t end = pdf.find("endstream", begin);
    // A stream without its end stops the search; lines already read are kept.
    if (end == std::string_view::npos) break;
    const std::size_t dictionary = pdf.rfind("<<", at);
    // Looks for /Filter between the nearest "<<" and the keyword. Encoded bytes hold no readable
    // operators, and parsing them would produce noise.
    const bool compressed = dictionary != std::string_view::npos &&
                            pdf.substr(dictionary, at - dictionary).find("/Filter") != std::string_view::npos;
    if (!compressed) stream_lines(pdf.substr(begin, end - begin), lines);
    at = end + 9;
  }
  return lines;
}

json read_invoice(std::string_view pdf) {
  const std::vector<std::string> lines = pdf_text_lines(pdf);
  if (lines.empty()) return {{"ok", false}, {"reason", "ILLISIBLE"}};
  int vous = 0;
  int tu = 0;
  bool facture = false;
  bool devis = false;
  json offers = json::array();
  for (const std::string& line : lines) {
    for (const std::string& word : words_of(line)) {
      facture = facture || word == "facture";
      devis = devis || word == "devis";
      if (word == "vous" || word == "votre" || word == "vos") ++vous;
      if (word == "tu" || word == "ton" || word == "ta" || word == "tes" || word == "toi" || word == "te")
        ++tu;
    }
    // Once the offers are full the loop still runs, because later lines can settle the kind and
    // the address.
    if (offers.size() < kMaxProposedOffers) {
      if (auto offer = offer_of(line)) offers.push_back(std::move(*offer));
    }
  }
  if (!facture && !devis) return {{"ok", false}, {"reason", "PAS_UNE_FACTURE"}};
  json address = nullptr;
  // Forms of both kinds, or of neither, leave the address null. "Facture" likewise wins over
  // "Devis" when both words appear.
  if (vous > 0 && tu == 0) address = "VOUS";
  if (tu > 0 && vous == 0) address = "TU";
  return {{"ok", true},
          {"extraction",
           {{"kind", facture ? "FACTURE" : "DEVIS"}, {"offers", offers}, {"clientAddress", address}}}};
}

}  // namespace ardoxa::company
