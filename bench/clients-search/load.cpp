// The load of bench/clients-search/run.sh: requests one after the other on
// one kept-alive loopback connection, timed one by one, with the same HTTP
// stack for every operation. An operation and its reference take turns
// (me, then a search; clients, then clientsWithSummary), so that both see
// the same machine. Prints, per operation, its p50 and p95 in microseconds
// and how many answers were not 200:
//
//   ardoxa_clients_bench_load PORT TOKEN QUERIES COUNT
//   me <p50> <p95> <errors>
//   search <p50> <p95> <errors>
//   clients <p50> <p95> <errors>
//   clientsWithSummary <p50> <p95> <errors>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Figures {
  long long p50 = 0;
  long long p95 = 0;
  int errors = 0;
};

long long percentile(std::vector<long long> values, double share) {
  std::sort(values.begin(), values.end());
  const size_t at =
      std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
  return values[at];
}

struct Timed {
  std::vector<long long> micros;
  int errors = 0;

  Figures figures() const { return {percentile(micros, 0.50), percentile(micros, 0.95), errors}; }
};

void timed_get(httplib::Client& client, const httplib::Headers& headers, const std::string& path,
               Timed* into) {
  const auto start = std::chrono::steady_clock::now();
  const httplib::Result result = client.Get(path, headers);
  const auto spent = std::chrono::steady_clock::now() - start;
  if (!into) return;
  if (!result || result->status != 200) ++into->errors;
  into->micros.push_back(std::chrono::duration_cast<std::chrono::microseconds>(spent).count());
}

// `count` turns of the two operations, after a tenth as many to warm up;
// the path of turn i is paths[i % size].
std::pair<Figures, Figures> in_turns(httplib::Client& client, const httplib::Headers& headers,
                                     const std::vector<std::string>& first,
                                     const std::vector<std::string>& second, int count) {
  Timed a;
  Timed b;
  for (int i = -count / 10; i < count; ++i) {
    const size_t at = static_cast<size_t>(i + count);
    timed_get(client, headers, first[at % first.size()], i < 0 ? nullptr : &a);
    timed_get(client, headers, second[at % second.size()], i < 0 ? nullptr : &b);
  }
  return {a.figures(), b.figures()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: " << argv[0] << " PORT TOKEN QUERIES COUNT\n";
    return 2;
  }
  const int port = std::stoi(argv[1]);
  const httplib::Headers headers = {{"Authorization", std::string("Bearer ") + argv[2]}};
  const int count = std::stoi(argv[4]);
  std::vector<std::string> searches;
  std::ifstream queries(argv[3]);
  for (std::string line; std::getline(queries, line);) {
    if (!line.empty()) searches.push_back("/search?q=" + httplib::detail::encode_query_param(line));
  }
  if (searches.empty()) {
    std::cerr << "no query in " << argv[3] << "\n";
    return 2;
  }
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_read_timeout(60);
  const int lists = std::max(20, count / 50);
  const auto print = [](const std::string& name, const Figures& figures) {
    std::cout << name << ' ' << figures.p50 << ' ' << figures.p95 << ' ' << figures.errors << std::endl;
  };
  const auto [me, search] = in_turns(client, headers, {"/me"}, searches, count);
  print("me", me);
  print("search", search);
  const auto [plain, summary] = in_turns(client, headers, {"/clients"}, {"/clients?summary=1"}, lists);
  print("clients", plain);
  print("clientsWithSummary", summary);
  return 0;
}
