// Build-time tool: compresses every file of the web build with Brotli and
// writes a C++ source holding the asset table and the production security
// policy (see src/assets/embedded_assets.h).
//
//   ardoxa-embed-assets --dist DIR --policy-file FILE --api-url URL --output FILE
//                       [--quality 0..11]

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <brotli/encode.h>
#include <nlohmann/json.hpp>

#include "assets/content_type.h"
#include "policy/policy_builder.h"
#include "policy/script_hash.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path dist;
  fs::path policy_file;
  std::string api_url;
  fs::path output;
  int quality = BROTLI_MAX_QUALITY;
};

struct Asset {
  std::string key;
  std::string content;
  std::string compressed;
  std::string_view content_type;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "ardoxa-embed-assets: %s\n", message.c_str());
  std::exit(1);
}

Options parse_options(int argc, char** argv) {
  Options options;
  std::map<std::string, std::string> values;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) fail(std::string("missing value after ") + argv[i]);
    values[argv[i]] = argv[i + 1];
  }
  auto take = [&](const std::string& name) {
    auto it = values.find(name);
    if (it == values.end()) fail("missing option " + name);
    std::string value = it->second;
    values.erase(it);
    return value;
  };
  options.dist = take("--dist");
  options.policy_file = take("--policy-file");
  options.api_url = take("--api-url");
  options.output = take("--output");
  if (values.contains("--quality")) {
    const std::string quality = take("--quality");
    const char* end = quality.data() + quality.size();
    const auto [stop, error] = std::from_chars(quality.data(), end, options.quality);
    if (error != std::errc() || stop != end) fail("--quality must be a number: " + quality);
  }
  if (!values.empty()) fail("unknown option " + values.begin()->first);
  return options;
}

// The address becomes one source of connect-src: it must be a single token.
void check_api_url(std::string_view url) {
  const bool plain = !url.empty() && std::ranges::none_of(url, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte >= 0x7F || c == ';' || c == ',' || c == '\'' || c == '"';
  });
  if (!plain || !(url.starts_with("http://") || url.starts_with("https://"))) {
    fail("ARDOXA_API_URL must be one http(s) address without spaces, quotes, ';' or ',': " +
         std::string(url));
  }
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Asset> read_assets(const fs::path& dist) {
  if (!fs::is_directory(dist)) {
    fail("no web build at " + dist.string() + " (run `npx vite build` first)");
  }
  std::vector<Asset> assets;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    Asset asset;
    asset.key = entry.path().lexically_relative(dist).generic_string();
    asset.content = read_file(entry.path());
    assets.push_back(std::move(asset));
  }
  if (assets.empty()) fail("the web build at " + dist.string() + " holds no file");
  std::ranges::sort(assets, {}, &Asset::key);
  for (Asset& asset : assets) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(asset.content.data());
    asset.content_type = ardoxa::content_type_for(
        asset.key, {bytes, std::min<std::size_t>(asset.content.size(), 64)});
  }
  return assets;
}

void compress(Asset& asset, int quality) {
  const bool text = asset.content_type.starts_with("text/") ||
                    asset.content_type == "application/json" ||
                    asset.content_type == "image/svg+xml";
  std::string out(BrotliEncoderMaxCompressedSize(asset.content.size()), '\0');
  std::size_t size = out.size();
  const bool ok = BrotliEncoderCompress(
      quality, BROTLI_MAX_WINDOW_BITS, text ? BROTLI_MODE_TEXT : BROTLI_MODE_GENERIC,
      asset.content.size(), reinterpret_cast<const std::uint8_t*>(asset.content.data()), &size,
      reinterpret_cast<std::uint8_t*>(out.data()));
  if (!ok) fail("Brotli could not compress " + asset.key);
  out.resize(size);
  asset.compressed = std::move(out);
}

// Compresses the largest files first, spread over the machine's cores.
void compress_all(std::vector<Asset>& assets, int quality) {
  std::vector<Asset*> order;
  for (Asset& asset : assets) order.push_back(&asset);
  std::ranges::sort(order, std::greater{}, [](const Asset* a) { return a->content.size(); });
  std::atomic<std::size_t> next{0};
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < workers; ++i) {
    threads.emplace_back([&] {
      for (std::size_t at = next++; at < order.size(); at = next++) compress(*order[at], quality);
    });
  }
}

// Appends one byte as it is written inside a C++ string literal. Octal
// escapes always take three digits, so a following digit is not absorbed.
void append_literal_byte(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (c == '"' || c == '\\') {
    out += '\\';
    out += c;
  } else if (byte >= 0x20 && byte < 0x7F && c != '?') {
    out += c;
  } else {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\%03o", byte);
    out += escape;
  }
}

// A C++ string literal for any bytes.
std::string literal(std::string_view text) {
  std::string out = "\"";
  for (char c : text) append_literal_byte(out, c);
  return out + "\"";
}

// The same, as adjacent literals of about `width` characters per line: a
// string literal compiles much faster than a list of numbers.
std::string literal_lines(std::string_view bytes, std::size_t width = 120) {
  std::string out = "\"";
  std::size_t line_start = 0;
  for (char c : bytes) {
    if (out.size() - line_start >= width) {
      out += "\"\n    \"";
      line_start = out.size() - 5;
    }
    append_literal_byte(out, c);
  }
  return out + "\"";
}

std::string generate(const std::vector<Asset>& assets, const std::string& policy,
                     const std::vector<std::string>& hashes) {
  std::ostringstream out;
  out << "// Generated by ardoxa-embed-assets from the web build. Do not edit.\n"
      << "#include \"assets/embedded_assets.h\"\n\n"
      << "namespace ardoxa::embedded {\nnamespace {\n\n";
  for (std::size_t i = 0; i < assets.size(); ++i) {
    // The literal's closing NUL is not part of the asset (see the sizes below).
    out << "// " << literal(assets[i].key) << "\nconstexpr unsigned char kData" << i << "[] =\n    "
        << literal_lines(assets[i].compressed) << ";\n\n";
  }
  out << "constexpr EmbeddedAsset kAssets[] = {\n";
  for (std::size_t i = 0; i < assets.size(); ++i) {
    out << "    {" << literal(assets[i].key) << ", kData" << i << ", "
        << assets[i].compressed.size() << ", " << assets[i].content.size() << ", "
        << literal(assets[i].content_type) << "},\n";
  }
  out << "};\n\n"
      << "constexpr std::string_view kPolicy = " << literal(policy) << ";\n\n"
      << "constexpr std::string_view kScriptHashes[] = {\n";
  for (const std::string& hash : hashes) out << "    " << literal(hash) << ",\n";
  if (hashes.empty()) out << "    \"\",\n";
  out << "};\n\n}  // namespace\n\n"
      << "std::span<const EmbeddedAsset> assets() { return kAssets; }\n"
      << "std::string_view policy() { return kPolicy; }\n"
      << "std::span<const std::string_view> script_hashes() {\n"
      << "  return std::span<const std::string_view>(kScriptHashes).first(" << hashes.size()
      << ");\n}\n\n"
      << "}  // namespace ardoxa::embedded\n";
  return out.str();
}

struct Totals {
  std::size_t compressed = 0;
  std::size_t uncompressed = 0;
};

Totals totals_of(const std::vector<Asset>& assets) {
  Totals totals;
  for (const Asset& asset : assets) {
    totals.compressed += asset.compressed.size();
    totals.uncompressed += asset.content.size();
  }
  return totals;
}

// Sizes of the table, read by the benchmark.
std::string totals_json(const Totals& totals, std::size_t file_count, std::size_t script_count) {
  const nlohmann::json json{{"files", file_count},
                            {"scripts", script_count},
                            {"compressedBytes", totals.compressed},
                            {"uncompressedBytes", totals.uncompressed}};
  return json.dump(2) + "\n";
}

// Rewrites the output only when it changes, so an unchanged build recompiles nothing.
void write_if_changed(const fs::path& path, const std::string& text) {
  if (fs::exists(path) && read_file(path) == text) return;
  fs::create_directories(path.parent_path());
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) fail("cannot write " + temporary.string());
  }
  fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const Options options = parse_options(argc, argv);
  check_api_url(options.api_url);
  if (options.quality < BROTLI_MIN_QUALITY || options.quality > BROTLI_MAX_QUALITY) {
    fail("--quality must lie between 0 and 11");
  }

  std::vector<Asset> assets = read_assets(options.dist);
  std::vector<std::string> hashes;
  for (const Asset& asset : assets) {
    if (ardoxa::is_script_key(asset.key)) {
      hashes.push_back(ardoxa::script_hash_source(asset.content));
    }
  }

  std::string policy;
  try {
    policy = ardoxa::build_policy(nlohmann::json::parse(read_file(options.policy_file)),
                                  options.api_url, hashes);
  } catch (const std::exception& error) {
    fail(options.policy_file.string() + ": " + error.what());
  }

  compress_all(assets, options.quality);
  write_if_changed(options.output, generate(assets, policy, hashes));
  const Totals totals = totals_of(assets);
  write_if_changed(fs::path(options.output).replace_extension(".json"),
                   totals_json(totals, assets.size(), hashes.size()));

  const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
  std::printf(
      "Ressources intégrées : %zu fichiers, %zu octets compressés pour %zu octets (%zu scripts "
      "hachés, Brotli %d, %.1f s)\n",
      assets.size(), totals.compressed, totals.uncompressed, hashes.size(), options.quality,
      elapsed.count());
  return 0;
}
