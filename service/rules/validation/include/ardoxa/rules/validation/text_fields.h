#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ardoxa/rules/validation/checked.h"

namespace ardoxa::rules {

inline constexpr std::string_view kForbiddenCharacter = "caractère interdit";
inline constexpr std::string_view kControlCharacter = "caractère de contrôle";
inline constexpr std::string_view kBlank = "vide";

inline constexpr int kMailBodyMax = 20000;

enum class TextKind {
  kPlainName,         // organisation name, display name, company identity fields
  kTextField,         // free text; tabs become spaces, line ends LF
  kOptionalText,      // a TextField that may be empty or null (then null)
  kMailSubject,       // subject of an e-mail, recipient display name: kept as typed
  kMailBody,          // body of an e-mail: kept as typed
  kControlFreeLabel,  // bank account name, bank line label, e-invoice refusal note
  kFolderLabel,       // piece-list name, piece label, folder title, redo reason
  kCatalogueText,     // catalogue label, reference, stock note
};

// A text field: its kind, its length bounds (in characters) and whether it
// keeps line breaks.
struct TextRule {
  TextKind kind;
  int min;
  int max;
  bool multiline = false;
};

TextRule PlainName(int max);
TextRule TextField(int min, int max, bool multiline = false);
TextRule OptionalText(int max, bool multiline = false);
TextRule MailSubject(int max = 200);
TextRule MailBody(int max = kMailBodyMax);
TextRule ControlFreeLabel(int max);
TextRule FolderLabel(int max);
TextRule CatalogueText(int min, int max);

// The kind named as in the records ("PlainName", "TextField", ...), if any.
std::optional<TextKind> TextKindNamed(std::string_view name);

// The cleaning of the kind on a UTF-8 text (nothing when it is not UTF-8).
std::optional<std::string> CleanText(const TextRule& rule, std::string_view utf8);

// Cleans, then checks the length bounds on the cleaned text (mail subjects
// and bodies: as typed, and not blank), then the refused characters. Gives
// the cleaned text; an OptionalText may give an empty text here.
Checked<std::string> CheckText(const TextRule& rule, std::string_view utf8);

// An optional text field: null gives null, and so does an empty cleaned text.
Checked<std::optional<std::string>> CheckOptionalText(const TextRule& rule,
                                                      const std::optional<std::string>& utf8);

}  // namespace ardoxa::rules
