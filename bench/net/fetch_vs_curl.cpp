// Fetches 1, 16 and 64 MB bodies from a loopback server, once with
// fetch_url_body in a child process and once with `curl -s -o /dev/null`,
// (and 64 MB once more without a Content-Length, "nl", so that the fetch
// reads it 10,240 bytes at a time into a growing buffer), and prints the
// median wall time of each, their ratio, and the peak
// resident memory of each process. The two run in turn, so that a change in
// the machine's load touches both alike.
//
//   bench_net_fetch [repetitions]   (default 11)
//   bench_net_fetch --serve         serves GET /<bytes> and prints its address,
//                                   for profiling one fetch by hand:
//   bench_net_fetch --fetch <address> <bytes>
//
// The child is this program started again with --fetch, so its peak memory
// is that of a process doing one fetch and nothing else. A fetch of a
// one-byte body gives the baseline that the start-up alone costs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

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
  const bool serve_only = argc > 1 && std::strcmp(argv[1], "--serve") == 0;
  const int repetitions = argc > 1 && !serve_only ? std::max(1, std::atoi(argv[1])) : 11;

  // GET /<bytes> answers with that many body bytes and their Content-Length.
  // The body is one megabyte sent over and over, so that this process stays
  // small: a child's peak memory counts what the parent held when it started.
  std::string pattern(1u << 20, '\0');
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>('a' + i % 26);
  LoopbackServer server([&](Exchange& exchange) {
    const std::string target = exchange.target();
    size_t left = std::strtoull(target.c_str() + 1, nullptr, 10);
    // "/<bytes>?no-length": the same body, ended by closing the connection.
    const bool announced = target.find("?no-length") == std::string::npos;
    exchange.send(response_head("200 OK", announced ? "Content-Length: " + std::to_string(left) + "\r\n" : ""));
    while (left > 0) {
      const size_t piece = std::min(left, pattern.size());
      exchange.send(std::string_view(pattern).substr(0, piece));
      left -= piece;
    }
  });

  if (serve_only) {
    // For profiling: serve until killed; GET /<bytes> as below.
    std::printf("%s\n", server.url("/").c_str());
    std::fflush(stdout);
    for (;;) pause();
  }

  const std::string own_path = bench::own_executable();
  if (own_path.empty()) return 1;

  const bench::Summary baseline =
      bench::compare({own_path, "--fetch", server.url("/1"), "1"}, {"true"}, repetitions).first;
  std::printf("repetitions %d; baseline (one-byte fetch) peak %.1f MB\n", repetitions, baseline.peak_kb / 1024.0);
  std::printf("%11s %12s %12s %7s %14s %14s %16s\n", "body", "fetch ms", "curl ms", "ratio", "fetch peak MB",
              "curl peak MB", "fetch - baseline");
  struct Body {
    size_t megabytes;
    bool announced;
  };
  // The last row: a body without a length, read 10,240 bytes at a time.
  for (const Body body : {Body{1, true}, Body{16, true}, Body{64, true}, Body{64, false}}) {
    const std::string size = std::to_string(body.megabytes << 20);
    const std::string address = server.url("/" + size + (body.announced ? "" : "?no-length"));
    const auto [ours, curl] =
        bench::compare({own_path, "--fetch", address, size}, {"curl", "-s", "-o", "/dev/null", address}, repetitions);
    std::printf("%5zu MB%s %12.1f %12.1f %7.2f %14.1f %14.1f %16.1f%s\n", body.megabytes,
                body.announced ? "   " : " nl", ours.median_seconds * 1000,
                curl.median_seconds * 1000, ours.median_seconds / curl.median_seconds, ours.peak_kb / 1024.0,
                curl.peak_kb / 1024.0, (ours.peak_kb - baseline.peak_kb) / 1024.0,
                ours.ok && curl.ok ? "" : "  (a run failed)");
  }
  return 0;
}
