#include "hub/elmora/request_chunks.h"

#include <gtest/gtest.h>

namespace elmora {
namespace {

using outcome = request_assembler::outcome;

TEST(request_chunks, whole_requests_run_at_once) {
  request_assembler a;
  std::string request;
  EXPECT_EQ(a.take("ON x GET", request), outcome::run);
  EXPECT_EQ(request, "ON x GET");
  EXPECT_EQ(a.take("FIRSTx", request), outcome::run);  // the marker needs its blank
  EXPECT_EQ(request, "FIRSTx");
}

TEST(request_chunks, joins_bodies_without_separators) {
  request_assembler a;
  std::string request;
  EXPECT_EQ(a.take("FIRST t1 abc", request), outcome::stored);
  EXPECT_EQ(a.take("MORE t1 def", request), outcome::stored);
  EXPECT_EQ(a.take("LAST t1 GET", request), outcome::run);
  EXPECT_EQ(request, "abcdefGET");
  EXPECT_EQ(a.open_transfers(), 0u);
}

TEST(request_chunks, interleaved_transfers_stay_apart) {
  request_assembler a;
  std::string request;
  a.take("FIRST t1 ON x ", request);
  a.take("FIRST t2 ON y ", request);
  a.take("MORE t2 SET  2", request);
  a.take("MORE t1 SET 1", request);
  EXPECT_EQ(a.take("LAST t2 2", request), outcome::run);
  EXPECT_EQ(request, "ON y SET  22");
  EXPECT_EQ(a.take("LAST t1 ", request), outcome::run);
  EXPECT_EQ(request, "ON x SET 1");
}

TEST(request_chunks, edge_cases) {
  request_assembler a;
  std::string request = "unchanged";
  EXPECT_EQ(a.take("FIRST t1", request), outcome::dropped);  // no blank behind the key
  EXPECT_EQ(a.open_transfers(), 0u);
  EXPECT_EQ(a.take("LAST t9 ON x GET", request), outcome::run);  // no FIRST: the body alone
  EXPECT_EQ(request, "ON x GET");
  EXPECT_EQ(a.take("MORE t3 b", request), outcome::stored);  // no FIRST: starts empty
  EXPECT_EQ(a.take("FIRST t3 a", request), outcome::stored);  // FIRST replaces
  EXPECT_EQ(a.take("LAST t3 c", request), outcome::run);
  EXPECT_EQ(request, "ac");
}

}  // namespace
}  // namespace elmora
