/*
 * Drives request_assembler::take one chunk at a time. Text beginning with FIRST, MORE or LAST and
 * a key opens, extends or completes a transfer kept per key. Each call reports whether the request
 * runs (handed back whole in the request argument), is stored, dropped or refused, with any
 * message in the error argument. The tests cover whole requests, interleaved transfers, stray
 * chunks, and the bounds on how many transfers stay open and how long they grow.
 */
#include "hub/elmora/request_chunks.h"

#include <gtest/gtest.h>

namespace elmora {
namespace {

using outcome = request_assembler::outcome;

TEST(request_chunks, whole_requests_run_at_once) {
  request_assembler a;
  std::string request, error;
  EXPECT_EQ(a.take("ON x GET", request, error), outcome::run);
  EXPECT_EQ(request, "ON x GET");
  EXPECT_EQ(a.take("FIRSTx", request, error), outcome::run);  // the marker needs its blank
  EXPECT_EQ(request, "FIRSTx");
}

TEST(request_chunks, joins_bodies_without_separators) {
  request_assembler a;
  std::string request, error;
  EXPECT_EQ(a.take("FIRST t1 abc", request, error), outcome::stored);
  EXPECT_EQ(a.take("MORE t1 def", request, error), outcome::stored);
  EXPECT_EQ(a.take("LAST t1 GET", request, error), outcome::run);
  EXPECT_EQ(request, "abcdefGET");
  EXPECT_EQ(a.open_transfers(), 0u);
}

TEST(request_chunks, interleaved_transfers_stay_apart) {
  request_assembler a;
  std::string request, error;
  a.take("FIRST t1 ON x ", request, error);
  a.take("FIRST t2 ON y ", request, error);
  a.take("MORE t2 SET  2", request, error);
  a.take("MORE t1 SET 1", request, error);
  EXPECT_EQ(a.take("LAST t2 2", request, error), outcome::run);
  // The bodies of t2 are "ON y ", "SET  2" and "2", joined as sent with their blanks kept.
  EXPECT_EQ(request, "ON y SET  22");
  EXPECT_EQ(a.take("LAST t1 ", request, error), outcome::run);
  EXPECT_EQ(request, "ON x SET 1");
}

TEST(request_chunks, edge_cases) {
  request_assembler a;
  std::string request = "unchanged", error;
  EXPECT_EQ(a.take("FIRST t1", request, error), outcome::dropped);  // no blank behind the key
  EXPECT_NE(error, "");
  error.clear();
  EXPECT_EQ(a.open_transfers(), 0u);
  EXPECT_EQ(a.take("FIRST t3 b", request, error), outcome::stored);
  // The second FIRST of t3 discards "b", so LAST appends "c" to "a".
  EXPECT_EQ(a.take("FIRST t3 a", request, error), outcome::stored);  // FIRST replaces
  EXPECT_EQ(a.take("LAST t3 c", request, error), outcome::run);
  EXPECT_EQ(request, "ac");
  EXPECT_EQ(error, "");
}

TEST(request_chunks, chunks_of_no_open_transfer_are_refused) {
  request_assembler a;
  std::string request = "unchanged", error;
  for (const char* chunk : {"LAST t9 ON x GET", "MORE t3 b"}) {
    SCOPED_TRACE(chunk);
    error.clear();
    EXPECT_EQ(a.take(chunk, request, error), outcome::refused);
    EXPECT_NE(error.find("Chunk of request transfer '"), std::string::npos) << error;
    EXPECT_EQ(request, "unchanged");
  }
  EXPECT_EQ(a.open_transfers(), 0u);
}

TEST(request_chunks, transfers_that_never_end_are_bounded_in_number_and_length) {
  request_assembler a;
  std::string request, error;
  // A sender that opens thousands of transfers and never ends them holds at most the bound;
  // each new one drops the one opened first.
  const std::string opening(1000, 'x');
  for (int i = 0; i < 5000; ++i) {
    error.clear();
    EXPECT_EQ(a.take("FIRST k" + std::to_string(i) + " " + opening, request, error),
              outcome::stored);
    // The bound is 16: opening k16 drops k0, k17 drops k1, and so on, so after the loop k4984 to
    // k4999 remain.
    if (i >= 16) {
      EXPECT_EQ(error, "Elmora error. More than 16 request transfers open; the oldest, key 'k" +
                           std::to_string(i - 16) + "', was dropped.\n");
    }
  }
  EXPECT_EQ(a.open_transfers(), request_assembler::max_open_transfers);
  EXPECT_EQ(a.take("LAST k4999 !", request, error), outcome::run);
  EXPECT_EQ(request, opening + "!");
  // The rest of a dropped transfer runs nothing.
  request = "unchanged";
  // k0 was dropped when k16 opened, so its chunks meet no transfer and leave the request
  // untouched.
  EXPECT_EQ(a.take("MORE k0 more", request, error), outcome::refused);
  EXPECT_EQ(a.take("LAST k0 ON x GET", request, error), outcome::refused);
  EXPECT_EQ(error, "Elmora error. Chunk of request transfer 'k0' refused: no such transfer is "
                   "open (never begun with FIRST, or dropped).\n");
  EXPECT_EQ(request, "unchanged");

  // Extending an open transfer keeps it open and drops nothing.
  error.clear();
  // k4998 is still open, and MORE opens nothing new, so no transfer is dropped and no error is
  // written.
  EXPECT_EQ(a.take("MORE k4998 y", request, error), outcome::stored);
  EXPECT_EQ(error, "");

  // A transfer that grows past the length bound is refused whole, also at its LAST chunk.
  request_assembler b(2, 10);
  EXPECT_EQ(b.take("FIRST t 12345", request, error), outcome::stored);
  EXPECT_EQ(b.take("MORE t 6789", request, error), outcome::stored);
  request = "unchanged";
  // The second constructor argument bounds the length: "12345" and "6789" make 9 characters, and
  // "ab" would make 11, so the whole transfer is discarded and none stays open.
  EXPECT_EQ(b.take("MORE t ab", request, error), outcome::refused);
  EXPECT_EQ(error, "Elmora error. Request transfer 't' longer than 10 characters refused; "
                   "its chunks were dropped.\n");
  EXPECT_EQ(b.open_transfers(), 0u);
  EXPECT_EQ(request, "unchanged");
  b.take("FIRST u 123456789", request, error);
  // "123456789" plus "ab" is 11 characters too, so even a LAST runs nothing.
  EXPECT_EQ(b.take("LAST u ab", request, error), outcome::refused);
  EXPECT_EQ(request, "unchanged");
  // A blank after the key with nothing behind it opens u again with an empty body, so LAST yields
  // just "ab".
  b.take("FIRST u ", request, error);
  EXPECT_EQ(b.take("LAST u ab", request, error), outcome::run);  // a fresh, short one runs
  EXPECT_EQ(request, "ab");
  EXPECT_EQ(b.open_transfers(), 0u);
}

}  // namespace
}  // namespace elmora
