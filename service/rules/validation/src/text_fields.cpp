/*
 * Checks typed text against a rule that holds a kind, a length range and a multiline flag. A check
 * decodes the UTF-8, cleans the characters as the kind asks, measures the cleaned text, looks for
 * refused characters and encodes the result again. The kind decides both the cleaning and the
 * refusals, so a new kind needs a look at each function that switches on it. The builder functions
 * fix the minimum and the flag where the kind leaves no choice.
 */
#include "ardoxa/rules/validation/text_fields.h"

#include "ardoxa/rules/validation/generic_messages.h"
#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::rules {
namespace {

constexpr char32_t kTab = 0x09;
constexpr char32_t kLf = 0x0A;
constexpr char32_t kCr = 0x0D;

bool IsC0(char32_t c) { return c <= 0x1F; }
bool IsDel(char32_t c) { return c == 0x7F; }
bool IsC1(char32_t c) { return c >= 0x80 && c <= 0x9F; }
bool IsUnicodeLineSeparator(char32_t c) { return c == 0x2028 || c == 0x2029; }

bool KeepsTypedValue(TextKind kind) {
  return kind == TextKind::kMailSubject || kind == TextKind::kMailBody;
}

// Runs on cleaned text, so for kTextField and kOptionalText tabs and CRs are already gone and an
// LF is the only character the multiline flag decides. Mail bodies are not cleaned: they may hold
// tabs and LFs, but a CR is refused.
bool Refuses(const TextRule& rule, char32_t c) {
  switch (rule.kind) {
    case TextKind::kPlainName:
    case TextKind::kCatalogueText:
    case TextKind::kMailSubject:
      return IsC0(c) || IsDel(c);
    case TextKind::kTextField:
    case TextKind::kOptionalText:
      return (IsC0(c) && !(rule.multiline && c == kLf)) || IsDel(c) || IsC1(c);
    case TextKind::kMailBody:
      return (IsC0(c) && c != kTab && c != kLf) || IsDel(c);
    case TextKind::kControlFreeLabel:
      return IsC0(c) || IsDel(c) || IsC1(c);
    case TextKind::kFolderLabel:
      return IsC0(c) || IsDel(c) || IsUnicodeLineSeparator(c);
  }
  return true;
}

std::string_view CharacterMessage(const TextRule& rule) {
  return rule.kind == TextKind::kControlFreeLabel || rule.kind == TextKind::kFolderLabel
             ? kControlCharacter
             : kForbiddenCharacter;
}

std::u32string Clean(const TextRule& rule, std::u32string_view text) {
  switch (rule.kind) {
    case TextKind::kMailSubject:
    case TextKind::kMailBody:
      return std::u32string(text);
    case TextKind::kTextField:
    case TextKind::kOptionalText: {
      std::u32string lines;
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == kTab) {
          lines.push_back(U' ');
        } else if (c == kCr) {
          lines.push_back(kLf);
          // A CR LF pair becomes a single LF, so "a\r\nb" counts as 3 characters, not 4.
          if (i + 1 < text.size() && text[i + 1] == kLf) ++i;
        } else {
          lines.push_back(c);
        }
      }
      // Trimming comes after the line breaks are converted and drops them at both ends, so
      // "abc\r\n" passes even a single-line rule, while "a\nb" is refused there.
      return std::u32string(TrimWhiteSpace(lines));
    }
    default:
      return std::u32string(TrimWhiteSpace(text));
  }
}

}  // namespace

TextRule PlainName(int max) { return {TextKind::kPlainName, 1, max, false}; }
TextRule TextField(int min, int max, bool multiline) {
  return {TextKind::kTextField, min, max, multiline};
}
TextRule OptionalText(int max, bool multiline) {
  return {TextKind::kOptionalText, 0, max, multiline};
}
TextRule MailSubject(int max) { return {TextKind::kMailSubject, 0, max, false}; }
TextRule MailBody(int max) { return {TextKind::kMailBody, 0, max, true}; }
TextRule ControlFreeLabel(int max) { return {TextKind::kControlFreeLabel, 1, max, false}; }
TextRule FolderLabel(int max) { return {TextKind::kFolderLabel, 1, max, false}; }
TextRule CatalogueText(int min, int max) { return {TextKind::kCatalogueText, min, max, false}; }

std::optional<TextKind> TextKindNamed(std::string_view name) {
  if (name == "PlainName") return TextKind::kPlainName;
  if (name == "TextField") return TextKind::kTextField;
  if (name == "OptionalText") return TextKind::kOptionalText;
  if (name == "MailSubject") return TextKind::kMailSubject;
  if (name == "MailBody") return TextKind::kMailBody;
  if (name == "ControlFreeLabel") return TextKind::kControlFreeLabel;
  if (name == "FolderLabel") return TextKind::kFolderLabel;
  if (name == "CatalogueText") return TextKind::kCatalogueText;
  return std::nullopt;
}

// Applies the cleaning alone: neither the length range nor the refused characters are looked at,
// and nullopt means only that the bytes are not UTF-8.
std::optional<std::string> CleanText(const TextRule& rule, std::string_view utf8) {
  const auto text = DecodeUtf8(utf8);
  if (!text) return std::nullopt;
  return EncodeUtf8(Clean(rule, *text));
}

Checked<std::string> CheckText(const TextRule& rule, std::string_view utf8) {
  const auto text = DecodeUtf8(utf8);
  if (!text) return Checked<std::string>::Fail(CharacterMessage(rule));
  const std::u32string cleaned = Clean(rule, *text);
  const auto length = static_cast<long long>(cleaned.size());
  // Length is judged before characters, so a text that is both too long and holds a refused
  // character reports kTooLong. Both limits are inclusive.
  if (length < rule.min) return Checked<std::string>::Fail(kTooShort);
  if (length > rule.max) return Checked<std::string>::Fail(kTooLong);
  // Mail kinds are returned as typed, spaces included, and their builders set the minimum to 0.
  // Without this test an empty subject or one of three spaces would pass.
  if (KeepsTypedValue(rule.kind) && TrimWhiteSpace(*text).empty()) {
    return Checked<std::string>::Fail(kBlank);
  }
  for (const char32_t c : cleaned) {
    if (Refuses(rule, c)) return Checked<std::string>::Fail(CharacterMessage(rule));
  }
  return Checked<std::string>::Pass(EncodeUtf8(cleaned));
}

Checked<std::optional<std::string>> CheckOptionalText(const TextRule& rule,
                                                      const std::optional<std::string>& utf8) {
  using Result = Checked<std::optional<std::string>>;
  if (!utf8) return Result::Pass(std::nullopt);
  const auto checked = CheckText(rule, *utf8);
  if (!checked.ok()) return Result::Fail(checked.message());
  // Text that is blank once cleaned counts as absent. This is reached only when the rule's minimum
  // is 0, since CheckText would otherwise have failed with kTooShort.
  if (checked.value().empty()) return Result::Pass(std::nullopt);
  return Result::Pass(checked.value());
}

}  // namespace ardoxa::rules
