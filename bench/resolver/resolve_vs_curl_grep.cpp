// The click handler's road without a window, on 1, 16 and 64 MB pages from a
// loopback server with the markers near their end, beside the pipeline
//
//   curl -s URL | LC_ALL=C grep -o 'var furl="[^"]*"'
//
// on the same pages, and its ratio to that pipeline, whole and less its
// start-up (0.00 when the start-up took longer than the whole run). Prints
// medians of:
// - handler: on_resolve_clicked in this process, reading and writing the
//   boxes of a main window made by hand;
// - fetch: fetch_url_body alone in this process, the handler's first part;
// - curl|grep: the whole pipeline as processes (its start-up included, shown
//   on its own by the run on a page that holds only the script);
// and the peak resident memory of a child process that runs the handler once
// (this program started again with --resolve), less that of a child that
// resolves the script-only page, as a multiple of the page's size.
//
//   bench_resolve [repetitions]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "child_runs.h"
#include "loopback_server.h"
#include "net/fetch_url_body.h"
#include "resolver/constant_segment.h"
#include "resolver/on_resolve_clicked.h"
#include "tests/resolver/main_window_double.h"
#include "tests/support/no_proxy.h"
#include "text/block.h"
#include "text/text.h"

namespace {

const std::string file_path = "dj/2024/0614/3f9a2c7e.m4a";
// The end of every page: the script that names the file, then the page's end.
const std::string page_end = "<script type=\"text/javascript\">var furl=\"" + file_path +
                             "\";</script>\n</div></body></html>\n";

// About a megabyte of a song list: ASCII markup around GBK titles.
std::string song_list() {
  const std::string line =
      "<li class=\"song\"><a href=\"/play/123456.html\" title=\"\xD6\xD0\xCE\xC4\xB8\xE8\xC7\xFA\">"
      "\xCE\xE8\xC7\xFA\xB4\xAE\xC9\xD5 DJ Remix 2010</a><span>04:12</span></li>\n";
  std::string list;
  while (list.size() + line.size() <= (1u << 20)) list += line;
  return list;
}

// One click on `address`; true when the lower box shows the path.
bool resolve(MainWindowDouble& window, const std::string& address) {
  window.address_box().set_content(address);
  on_resolve_clicked();
  return window.result_box().content() == base_address + file_path;
}

// The median wall time of `repetitions` calls in milliseconds; `ok` turns
// false when a call gives false.
template <class Call>
double median_ms(int repetitions, bool& ok, Call call) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ok = call() && ok;
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  record_constant_segment(constant_segment, constant_segment_size);
  MainWindowDouble window;
  if (argc == 3 && std::strcmp(argv[1], "--resolve") == 0) return resolve(window, argv[2]) ? 0 : 1;
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string self = bench::own_executable();
  if (self.empty()) return 1;
  clear_proxy_variables();

  // GET /<bytes> answers with a page of that many bytes (at least the
  // script), its Content-Length, the song list sent over and over, then the
  // script. The list is sent piece by piece so that no copy of the page is
  // made here.
  const std::string list = song_list();
  LoopbackServer server([&](Exchange& exchange) {
    const size_t size = std::max<size_t>(std::strtoull(exchange.target().c_str() + 1, nullptr, 10), page_end.size());
    exchange.send(response_head("200 OK", "Content-Length: " + std::to_string(size) + "\r\n"));
    for (size_t left = size - page_end.size(); left > 0;) {
      const size_t piece = std::min(left, list.size());
      exchange.send(std::string_view(list).substr(0, piece));
      left -= piece;
    }
    exchange.send(page_end);
  });
  const auto pipeline = [&](const std::string& address) {
    return bench::repeat(
        {"sh", "-c", "curl -s '" + address + "' | LC_ALL=C grep -o 'var furl=\"[^\"]*\"' >/dev/null"},
        repetitions);
  };

  // A child started from here begins with this process's peak as its own
  // (the kernel carries the parent's figure over to the started program), so
  // every child runs before this process handles a large page itself, and
  // the child's figure is taken as the excess over a run on the small page.
  // The pipeline's figure would only show this process's size: not printed.
  const std::string small_page = server.url("/0");
  const bench::Summary small_child = bench::repeat({self, "--resolve", small_page}, repetitions);
  const bench::Summary small_pipeline = pipeline(small_page);
  struct Row {
    size_t megabytes;
    std::string address;
    bench::Summary child;
    bench::Summary curl_grep;
    double handler_ms = 0;
    double fetch_ms = 0;
    bool ok = true;
  };
  std::vector<Row> rows;
  for (const size_t megabytes : {1u, 16u, 64u}) {
    Row row{megabytes, server.url("/" + std::to_string(megabytes << 20)), {}, {}};
    row.child = bench::repeat({self, "--resolve", row.address}, repetitions);
    row.curl_grep = pipeline(row.address);
    rows.push_back(row);
  }
  for (Row& row : rows) {
    const size_t page_size = row.megabytes << 20;
    row.handler_ms = median_ms(repetitions, row.ok, [&] { return resolve(window, row.address); });
    row.fetch_ms = median_ms(repetitions, row.ok, [&] {
      ByteArray* body = fetch_url_body(row.address.c_str());
      const bool whole = static_cast<size_t>(byte_array_count(body)) == page_size;
      free_block(body);
      return whole;
    });
  }

  std::printf("repetitions %d; page of %zu bytes: curl|grep %.1f ms (its start-up), resolving child peak %.1f MB%s\n",
              repetitions, page_end.size(), small_pipeline.median_seconds * 1000, small_child.peak_kb / 1024.0,
              small_child.ok && small_pipeline.ok ? "" : "  (a run failed)");
  std::printf("%7s %10s %9s %13s %7s %16s %14s %18s\n", "page", "handler ms", "fetch ms", "curl|grep ms", "ratio",
              "less start-up", "child peak MB", "over small page");
  for (const Row& row : rows) {
    const double curl_grep_ms = row.curl_grep.median_seconds * 1000;
    // The handler starts no process; the pipeline's own work is its time
    // less that of the run on the small page.
    const double pipeline_work_ms = curl_grep_ms - small_pipeline.median_seconds * 1000;
    const double over_mb = (row.child.peak_kb - small_child.peak_kb) / 1024.0;
    std::printf("%4zu MB %10.1f %9.1f %13.1f %7.2f %16.2f %14.1f %9.1f (%.2fx)%s\n", row.megabytes, row.handler_ms,
                row.fetch_ms, curl_grep_ms, row.handler_ms / curl_grep_ms,
                pipeline_work_ms > 0 ? row.handler_ms / pipeline_work_ms : 0.0, row.child.peak_kb / 1024.0, over_mb,
                over_mb / static_cast<double>(row.megabytes),
                row.ok && row.curl_grep.ok && row.child.ok ? "" : "  (a run failed)");
  }
  return 0;
}
