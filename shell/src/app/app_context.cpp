/*
 * Checks the policy and the embedded assets before handing out a context. Checks run in order and
 * stop at the first failure, which leaves an error text and a null context.
 */
#include "app/app_context.h"

#include <algorithm>

namespace ardoxa {

std::optional<std::string> policy_problem(std::string_view policy) {
  if (policy.empty()) return "the security policy is empty";
  const bool header_safe = std::ranges::all_of(policy, [](char c) {
    // Plain char may be signed, so the cast keeps bytes from 0x80 up from comparing as negative.
    // Tabs and line breaks are refused too.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
  if (!header_safe) return "the security policy holds characters a header cannot carry";
  // The directive must open the policy or follow a semicolon and one space, so a longer name
  // ending in default-src does not count.
  if (!policy.starts_with("default-src ") && policy.find("; default-src ") == std::string::npos) {
    return "the security policy has no default-src directive";
  }
  if (policy.find("script-src ") == std::string::npos) {
    return "the security policy has no script-src directive";
  }
  return std::nullopt;
}

AppContextResult build_app_context(std::span<const EmbeddedAsset> assets, std::string_view policy) {
  AppContextResult result;
  if (auto problem = policy_problem(policy)) {
    result.error = *problem;
    return result;
  }
  if (assets.empty()) {
    result.error = "the asset table is empty";
    return result;
  }
  // The context stays local until the checks pass.
  auto context = std::make_unique<AppContext>(assets, policy);
  if (context->assets.has_duplicate_keys()) {
    result.error = "the asset table holds the same key twice";
    return result;
  }
  for (const WindowSettings& window : context->windows) {
    if (context->assets.find(window.page) == nullptr) {
      result.error = "the page \"" + std::string(window.page) + "\" of the window \"" +
                     std::string(window.label) + "\" is not among the assets";
      return result;
    }
  }
  result.context = std::move(context);
  return result;
}

}  // namespace ardoxa
