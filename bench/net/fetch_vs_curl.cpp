// Fetches 1, 16 and 64 MB bodies from a loopback server, once with
// fetch_url_body in a child process and once with `curl -s -o /dev/null`,
// and prints the median wall time of each, their ratio, and the peak
// resident memory of each process.
//
//   bench_net_fetch [repetitions]
//
// The child is this program started again with --fetch, so its peak memory
// is that of a process doing one fetch and nothing else. A fetch of a
// one-byte body gives the baseline that the start-up alone costs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "child_runs.h"
#include "loopback_server.h"
#include "net/fetch_url_body.h"
#include "text/block.h"

namespace {

// The child: one fetch, exit 0 when it gave the expected number of bytes.
int fetch_once(const char* address, long expected) {
  ByteArray* body = fetch_url_body(address);
  const long count = byte_array_count(body);
  free_block(body);
  return count == expected ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--fetch") == 0) return fetch_once(argv[2], std::atol(argv[3]));
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  // GET /<bytes> answers with that many body bytes and their Content-Length.
  // The body is one megabyte sent over and over, so that this process stays
  // small: a child's peak memory counts what the parent held when it started.
  std::string pattern(1u << 20, '\0');
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>('a' + i % 26);
  LoopbackServer server([&](Exchange& exchange) {
    size_t left = std::strtoull(exchange.target().c_str() + 1, nullptr, 10);
    exchange.send(response_head("200 OK", "Content-Length: " + std::to_string(left) + "\r\n"));
    while (left > 0) {
      const size_t piece = std::min(left, pattern.size());
      exchange.send(std::string_view(pattern).substr(0, piece));
      left -= piece;
    }
  });

  const std::string own_path = bench::own_executable();
  if (own_path.empty()) return 1;

  const bench::Summary baseline = bench::repeat({own_path, "--fetch", server.url("/1"), "1"}, repetitions);
  std::printf("repetitions %d; baseline (one-byte fetch) peak %.1f MB\n", repetitions, baseline.peak_kb / 1024.0);
  std::printf("%8s %12s %12s %7s %14s %14s %16s\n", "body", "fetch ms", "curl ms", "ratio", "fetch peak MB",
              "curl peak MB", "fetch - baseline");
  for (const size_t megabytes : {1u, 16u, 64u}) {
    const std::string size = std::to_string(megabytes << 20);
    const std::string address = server.url("/" + size);
    const bench::Summary ours = bench::repeat({own_path, "--fetch", address, size}, repetitions);
    const bench::Summary curl = bench::repeat({"curl", "-s", "-o", "/dev/null", address}, repetitions);
    std::printf("%5zu MB %12.1f %12.1f %7.2f %14.1f %14.1f %16.1f%s\n", megabytes, ours.median_seconds * 1000,
                curl.median_seconds * 1000, ours.median_seconds / curl.median_seconds, ours.peak_kb / 1024.0,
                curl.peak_kb / 1024.0, (ours.peak_kb - baseline.peak_kb) / 1024.0,
                ours.ok && curl.ok ? "" : "  (a run failed)");
  }
  return 0;
}
