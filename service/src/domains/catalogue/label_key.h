// How the catalogue compares names: trimmed and in lower case, as French
// text (accented capitals included), so that "Pose de parquet" and
// " POSE DE PARQUET " are the same name.
#pragma once

#include <string>
#include <string_view>

namespace ardoxa::catalogue {

// The lower case of one character: Latin (with its accented letters and
// ligatures), Greek and Cyrillic capitals; any other character unchanged.
char32_t lower_case(char32_t c);

// The text's white space trimmed, then every character in lower case.
std::string label_key(std::string_view label);

}  // namespace ardoxa::catalogue
