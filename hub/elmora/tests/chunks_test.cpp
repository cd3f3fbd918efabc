/*
 * Tests the hub's chunked transfers in both directions through the hub_test fixture. Requests sent
 * as FIRST, MORE and LAST chunks under a transfer key are joined per key and run only at LAST.
 * Open transfers are limited in number and in total length. Long results go out in pieces of 64000
 * characters, fetched with the get_next_result_chunk button while pending_result_chunks counts
 * down. The fixture's show hub controls a Wexley field keyed "score", whose text reads "1.00"
 * before any test changes it.
 */
#include "hub/elmora/request_chunks.h"

#include "hub_fixture.h"

namespace elmora_testing {
namespace {

class chunk_test : public hub_test {
 protected:
  void SetUp() override {
    hub_test::SetUp();
    show = hub("$show");
    number = wexley("$show$score");
    set_param(number, "field_id", "score");
    // Calling log() here drains what set-up wrote, so each test's log checks see only its own
    // output.
    log();
  }
  int show = -1, number = -1;
};

TEST_F(chunk_test, request_chunks_are_joined_per_transfer_before_they_run) {
  // The chunks of t1 and t2 interleave. t1 joins "ON sc", "ore SET" and " 42" into "ON score SET
  // 42", and it runs only at its LAST, so until then nothing is sent and score keeps 1.00.
  request(show, "FIRST t1 ON sc");
  request(show, "FIRST t2 ON score ");
  request(show, "MORE t1 ore SET");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(text_of("$show$score"), "1.00");
  request(show, "LAST t1  42");
  EXPECT_EQ(text_of("$show$score"), "42.00");
  // The body of t2 joins "ON score " and "GET" into "ON score GET", which reads back the 42 that
  // t1 set.
  request(show, "LAST t2 GET");
  EXPECT_EQ(result(show), "42");
  EXPECT_EQ(error(show), "");
  // No blank behind the key: dropped, nothing runs, and the error says so in place of the
  // previous request's.
  for (const char* chunk : {"FIRST t3", "MORE t1", "LAST t2", "FIRST "}) {
    SCOPED_TRACE(chunk);
    // This request fails on purpose to leave an error behind, so the next check shows that the
    // refusal replaces that error.
    request(show, "ON nothing GET");
    ASSERT_NE(error(show), "");
    request(show, chunk);
    EXPECT_EQ(error(show), "Elmora error. Request chunk refused: no blank follows its transfer "
                           "key, so it has no body.\n");
  }
  request(show, "LAST t3 ON score SET 1");
  EXPECT_EQ(text_of("$show$score"), "42.00");  // t3 was never begun: refused
}

TEST_F(chunk_test, transfers_that_never_end_are_bounded_and_refused_in_error) {
  // Twenty transfers k0 to k19 are opened with room for 16. The four oldest, k0 to k3, are dropped
  // one by one, and the error left behind names the last of them.
  for (int i = 0; i < 20; ++i) request(show, "FIRST k" + std::to_string(i) + " ON score ");
  EXPECT_EQ(error(show), "Elmora error. More than 16 request transfers open; the oldest, key "
                         "'k3', was dropped.\n");
  // k3 is gone: the rest of it runs nothing, not even a last chunk that is a whole request.
  request(show, "MORE k3 SET 4");
  request(show, "LAST k3 ON score SET 5");
  EXPECT_EQ(text_of("$show$score"), "1.00");
  EXPECT_EQ(error(show), "Elmora error. Chunk of request transfer 'k3' refused: no such transfer "
                         "is open (never begun with FIRST, or dropped).\n");

  const std::string body(64000, 'x');
  // With 64000-character bodies and the 4194304 limit, chunks is 65. Sending 66 bodies (i from 0
  // to chunks) gives 4224000 characters, which exceeds the limit.
  const size_t chunks = elmora::request_assembler::max_request_length / body.size();
  request(show, "FIRST long ON score SET 7 ");
  for (size_t i = 0; i <= chunks; ++i) request(show, "MORE long " + body);
  EXPECT_EQ(error(show), "Elmora error. Request transfer 'long' longer than 4194304 characters "
                         "refused; its chunks were dropped.\n");
  request(show, "LAST long ");  // nothing left of it
  EXPECT_EQ(text_of("$show$score"), "1.00");
}

TEST_F(chunk_test, long_results_leave_in_pieces_of_64000_fetched_one_by_one) {
  int p = probe("$show$probe");
  std::string expected;
  // Each field line has 50014 characters, so three of them plus the score line come to just over
  // 150000. That makes three pieces: 64000 handed out now and two pending.
  for (char c : {'a', 'b', 'c'}) {
    std::string details = "text::::" + std::string(50000, c);
    set_param(p, "descriptor", std::string(1, c) + ":$x:" + details);
    press(p, "create");
    expected += std::string(1, c) + ":$x:" + details + "\n";
  }
  expected += "score:" + ref(h.find_path("$show$score")) + "*FUNCTION*Wexley*input:float:0:100:256:score\n";
  request(show, "LIST");
  std::string joined = result(show);
  EXPECT_EQ(joined.size(), 64000u);
  EXPECT_EQ(param(show, "pending_result_chunks"), "2");
  press(show, "get_next_result_chunk");
  joined += result(show);
  EXPECT_EQ(param(show, "pending_result_chunks"), "1");
  press(show, "get_next_result_chunk");
  joined += result(show);
  EXPECT_EQ(param(show, "pending_result_chunks"), "0");
  EXPECT_EQ(joined, expected);
  press(show, "get_next_result_chunk");  // nothing pending: empty and 0
  EXPECT_EQ(result(show), "");
  EXPECT_EQ(param(show, "pending_result_chunks"), "0");
  EXPECT_EQ(log(), "");

  request(show, "LIST");
  request(show, "ON score GET");  // drops the pieces still pending
  // The new result replaces the dropped pieces, so the count returns to 0 and the warning is
  // logged once.
  EXPECT_EQ(log(), "Warning: result chunks discarded! (Elmora)\n");
  EXPECT_EQ(result(show), "1.0");
  EXPECT_EQ(param(show, "pending_result_chunks"), "0");
}

// The pieces still waiting are those of the listing as it was when LIST ran, while fields come
// and go meanwhile; the next LIST gives the fields as they are.
TEST_F(chunk_test, pending_pieces_keep_the_listing_while_fields_change) {
  int p = probe("$show$probe");
  auto line = [](const std::string& key, char c) {
    return key + ":$x:text::::" + std::string(50000, c) + "\n";
  };
  for (char c : {'a', 'c', 'e'}) {
    const std::string descriptor = line(std::string(1, c), c);
    // The descriptor is the listing line without its trailing newline.
    set_param(p, "descriptor", descriptor.substr(0, descriptor.size() - 1));
    press(p, "create");
  }
  const std::string score =
      "score:" + ref(h.find_path("$show$score")) + "*FUNCTION*Wexley*input:float:0:100:256:score\n";
  const std::string before = line("a", 'a') + line("c", 'c') + line("e", 'e') + score;
  request(show, "LIST");
  std::string joined = result(show);
  EXPECT_EQ(param(show, "pending_result_chunks"), "2");
  int other = probe("$show$other");
  set_param(other, "descriptor", line("b", 'b').substr(0, line("b", 'b').size() - 1));
  press(other, "create");  // between a and c
  press(p, "free");        // e
  // Pieces are fetched until the count reaches 0, so this loop assumes no particular number of
  // pieces.
  while (param(show, "pending_result_chunks") != "0") {
    press(show, "get_next_result_chunk");
    joined += result(show);
  }
  EXPECT_EQ(joined, before);
  request(show, "LIST");
  joined = result(show);
  while (param(show, "pending_result_chunks") != "0") {
    press(show, "get_next_result_chunk");
    joined += result(show);
  }
  // The fresh listing has b in key order between a and c, and no e.
  EXPECT_EQ(joined, line("a", 'a') + line("b", 'b') + line("c", 'c') + score);
  EXPECT_EQ(log(), "");
}

// The two hubs share one container. The result goes only to the hub whose request ran, and a LIST
// on the first hub leaves the second hub's result unchanged.
TEST_F(chunk_test, results_go_to_the_hub_that_ran_the_request) {
  int first = hub("$two");
  int second = hub("$two");
  set_param(second, "entries", "k:$x:text::::\n");
  request(second, "LIST");
  EXPECT_EQ(result(second), "k:$x:text::::\n");
  EXPECT_EQ(result(first), "");
  request(first, "LIST");
  EXPECT_EQ(result(second), "k:$x:text::::\n");
}

}  // namespace
}  // namespace elmora_testing
