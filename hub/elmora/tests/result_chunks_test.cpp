#include "hub/elmora/result_chunks.h"

#include <gtest/gtest.h>

#include <vector>

namespace elmora {
namespace {

// Publishes a result of n characters and fetches every piece: the sizes and counts seen.
std::vector<std::pair<size_t, int>> pieces_of(size_t n) {
  result_queue q;
  std::vector<std::pair<size_t, int>> seen;
  std::string piece;
  int left = -1;
  q.publish(std::string(n, 'x'), piece, left);
  seen.emplace_back(piece.size(), left);
  while (left > 0) {
    q.next(piece, left);
    seen.emplace_back(piece.size(), left);
  }
  return seen;
}

TEST(result_chunks, cuts_into_pieces_of_64000) {
  using list = std::vector<std::pair<size_t, int>>;
  EXPECT_EQ(pieces_of(0), (list{{0, 0}}));
  EXPECT_EQ(pieces_of(64000), (list{{64000, 0}}));
  EXPECT_EQ(pieces_of(64001), (list{{64000, 1}, {1, 0}}));
  EXPECT_EQ(pieces_of(150000), (list{{64000, 2}, {64000, 1}, {22000, 0}}));
}

TEST(result_chunks, pieces_join_to_the_result_and_a_new_result_discards) {
  result_queue q;
  std::string text;
  for (int i = 0; i < 130000; ++i) text += static_cast<char>('a' + i % 26);
  std::string piece, joined;
  int left = 0;
  EXPECT_FALSE(q.publish(text, piece, left));
  joined = piece;
  q.next(piece, left);
  joined += piece;
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(q.publish("new", piece, left));  // one piece was still pending
  EXPECT_EQ(piece, "new");
  EXPECT_EQ(q.pending(), 0u);
  q.next(piece, left);  // nothing pending: empty text and 0
  EXPECT_EQ(piece, "");
  EXPECT_EQ(left, 0);
  EXPECT_EQ(joined, text.substr(0, 128000));
}

// A result made of texts is cut as if joined: pieces begin and end inside a text, across
// several, at a text's end, and an empty text is passed over.
TEST(result_chunks, a_result_of_several_texts_is_cut_as_one) {
  for (const std::vector<size_t>& sizes :
       {std::vector<size_t>{1, 63999, 70000, 0, 5}, {64000, 64000}, {10, 20}, {}, {200000}}) {
    text_pieces text;
    std::string whole;
    for (size_t n : sizes) {
      std::string t;
      for (size_t i = 0; i < n; ++i) t += static_cast<char>('a' + (whole.size() + i) % 23);
      whole += t;
      text.add(std::make_shared<const std::string>(t));
    }
    result_queue q;
    std::string piece, joined;
    int left = -1;
    q.publish(text, piece, left);
    joined = piece;
    size_t count = 1;
    while (left > 0) {
      const int before = left;
      q.next(piece, left);
      EXPECT_EQ(left, before - 1);
      EXPECT_LE(piece.size(), result_chunk_size);
      joined += piece;
      ++count;
    }
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(count, std::max<size_t>(1, (whole.size() + result_chunk_size - 1) / result_chunk_size));
  }
}

}  // namespace
}  // namespace elmora
