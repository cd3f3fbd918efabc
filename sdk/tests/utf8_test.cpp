/*
 * Tests the utf8 routines that encode and decode single code points, whole ranges and
 * NUL-terminated strings between UTF-8, UTF-16 and Latin-1, the counts used to size output
 * buffers, and validation. Every range input is first copied into a heap block of exactly its
 * size, so any read past the end is caught by the sanitizer. The helpers allocate output from the
 * counts and then convert into it, so a conversion that writes more than its count promised
 * overruns the buffer. Ill-formed input is checked against tables of the expected replacement
 * output.
 */
#include "sdk/utf8.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Input copied into a heap block of exactly its size, so that a read past the end is caught by
// the address sanitizer.
struct exact_input {
  // Members initialise in declaration order, so size is set before data and can size the
  // allocation; the block holds no terminator.
  explicit exact_input(const std::string& text) : size(text.size()), data(new char[size]) {
    std::copy(text.begin(), text.end(), data.get());
  }
  const char* begin() const { return data.get(); }
  const char* end() const { return data.get() + size; }
  std::size_t size;
  std::unique_ptr<char[]> data;
};

// Counts first and allocates exactly that many units, then decodes; decode_to_utf16 advances out,
// so the string ends where the decoder stopped, and a count that is too small shows up as a heap
// overrun.
std::u16string to_utf16(const std::string& text) {
  exact_input in(text);
  std::unique_ptr<char16_t[]> buffer(new char16_t[utf8::count_utf16_units(in.begin(), in.end())]);
  char16_t* out = buffer.get();
  utf8::decode_to_utf16(in.begin(), in.end(), out);
  return std::u16string(buffer.get(), out);
}

// The UTF-16 text gets its own exact block too, and the encoder must write exactly the predicted
// size, for example 4 bytes for the pair 0xD83D 0xDE00.
std::string to_utf8(const std::u16string& text) {
  std::unique_ptr<char16_t[]> in(new char16_t[text.size()]);
  std::copy(text.begin(), text.end(), in.get());
  const std::size_t size = utf8::encoded_size_of_utf16(in.get(), in.get() + text.size());
  std::unique_ptr<char[]> buffer(new char[size]);
  char* out = buffer.get();
  utf8::encode_from_utf16(in.get(), in.get() + text.size(), out);
  EXPECT_EQ(static_cast<std::size_t>(out - buffer.get()), size);
  return std::string(buffer.get(), out);
}

// One code point with its expected UTF-8 and UTF-16 forms; the rows sit on the edges where the
// UTF-8 length changes (0x7FF/0x800, 0xFFFF/0x1F600) and at 0x10FFFF, whose UTF-16 form is a
// surrogate pair.
struct coding_case {
  utf8::code_point code;
  std::string utf8;
  std::u16string utf16;
};

const coding_case coding_cases[] = {
    {0x41, "A", u"A"},
    {0xE9, "\xC3\xA9", u"\u00E9"},
    {0x7FF, "\xDF\xBF", u"\u07FF"},
    {0x800, "\xE0\xA0\x80", u"\u0800"},
    {0x20AC, "\xE2\x82\xAC", u"\u20AC"},
    {0xFFFF, "\xEF\xBF\xBF", u"\uFFFF"},
    {0x1F600, "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
    {0x10FFFF, "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
};

TEST(Utf8Coding, KnownCodePointsEncodeDecodeAndRoundTripThroughUtf16) {
  for (const auto& c : coding_cases) {
    SCOPED_TRACE(c.code);
    // Eight bytes is more than the longest, four-byte, encoding.
    char buffer[8];
    char* out = buffer;
    utf8::encode_code_point(c.code, out);
    EXPECT_EQ(std::string(buffer, out), c.utf8);
    EXPECT_EQ(utf8::encoded_size(c.code), c.utf8.size());

    exact_input in(c.utf8);
    // decode_code_point advances p, and after one well-formed sequence it must stand exactly at
    // the end.
    const char* p = in.begin();
    EXPECT_EQ(utf8::decode_code_point(p, in.end()), c.code);
    EXPECT_EQ(p, in.end());
    // The length comes from the lead byte alone.
    EXPECT_EQ(utf8::sequence_length(c.utf8[0]), c.utf8.size());

    EXPECT_EQ(to_utf16(c.utf8), c.utf16);
    EXPECT_EQ(to_utf8(c.utf16), c.utf8);
    EXPECT_TRUE(utf8::is_valid(in.begin(), in.end()));
  }
}

TEST(Utf8Coding, NulTerminatedFormsConvertTheTerminatorAndCountWithoutIt) {
  const char* text = "A\xC3\xA9\xF0\x9F\x98\x80";
  // Three characters of 1, 2 and 4 bytes; the 4-byte one needs two UTF-16 units, so the unit count
  // is 4 while the character count is 3.
  EXPECT_EQ(utf8::count_chars(text), 3u);
  EXPECT_EQ(utf8::count_utf16_units(text), 4u);
  char16_t wide[5];
  char16_t* out = wide;
  utf8::decode_to_utf16(text, out);
  // The NUL-terminated form also converts the terminator, so out moves by the 4 counted units plus
  // 1.
  EXPECT_EQ(out - wide, 5);
  EXPECT_EQ(std::u16string(wide), (std::u16string{u'A', 0xE9, 0xD83D, 0xDE00}));

  EXPECT_EQ(utf8::count_utf16_code_points(wide), 3u);
  // 1 + 2 + 4 bytes, without the terminator, which the encoder writes as an eighth byte.
  EXPECT_EQ(utf8::encoded_size_of_utf16(wide), 7u);
  char back[8];
  char* b = back;
  utf8::encode_from_utf16(wide, b);
  EXPECT_EQ(b - back, 8);
  EXPECT_STREQ(back, text);
}

TEST(Utf8Coding, CountsFollowTheirRules) {
  exact_input mixed("\xC3\xA9\x41");
  EXPECT_EQ(utf8::count_chars(mixed.begin(), mixed.end()), 2u);
  exact_input emoji("\xF0\x9F\x98\x80");
  EXPECT_EQ(utf8::count_utf16_units(emoji.begin(), emoji.end()), 2u);
  // A byte that leads no sequence counts as one character, a replacement.
  EXPECT_EQ(utf8::count_chars("\x80\x41"), 2u);
  // The two bytes of this overlong form count as two replacements, matching sequence_length's 1
  // for such leads below.
  EXPECT_EQ(utf8::count_chars("\xC0\xAF"), 2u);
  EXPECT_EQ(utf8::sequence_length('\x80'), 1u);
  EXPECT_EQ(utf8::sequence_length('\xC1'), 1u);
  EXPECT_EQ(utf8::sequence_length('\xF4'), 4u);
  EXPECT_EQ(utf8::sequence_length('\xFE'), 1u);
}

TEST(Utf8Latin1, EachByteIsACodePointAndWideCharactersAreReplaced) {
  exact_input latin("A\xE9\xFF");
  // Bytes below 0x80 take one UTF-8 byte and the others two: 1 + 2 + 2 = 5.
  EXPECT_EQ(utf8::encoded_size_of_latin1(latin.begin(), latin.end()), 5u);
  char buffer[8];
  char* out = buffer;
  utf8::encode_from_latin1(latin.begin(), latin.end(), out);
  EXPECT_EQ(std::string(buffer, out), "A\xC3\xA9\xC3\xBF");

  EXPECT_EQ(utf8::encoded_size_of_latin1_cstr("\xE9x"), 3u);
  out = buffer;
  utf8::encode_from_latin1_cstr("\xE9x", out);
  // Three encoded bytes plus the terminator that the cstr form also writes.
  EXPECT_EQ(out - buffer, 4);
  EXPECT_STREQ(buffer, "\xC3\xA9x");

  char narrow[8];
  char* n = narrow;
  utf8::decode_to_latin1("\xE2\x82\xAC \xC3\xA9", n, '?');
  // 0x20AC has no Latin-1 byte and becomes '?', then the blank, the 0xE9 byte and the terminator:
  // 4 bytes.
  EXPECT_EQ(n - narrow, 4);
  EXPECT_STREQ(narrow, "? \xE9");

  // The range form stops when the output is full.
  exact_input three("abc");
  n = narrow;
  // The limit narrow + 2 leaves room for two bytes, so 'c' is not written.
  utf8::decode_to_latin1(three.begin(), three.end(), n, narrow + 2, '?');
  EXPECT_EQ(std::string(narrow, n), "ab");
}

TEST(Utf8Coding, BoundedDecodingNeverSplitsASurrogatePair) {
  exact_input in("A\xF0\x9F\x98\x80" "B");
  char16_t out_buffer[2];
  char16_t* out = out_buffer;
  // Two units leave room for 'A' but not for both halves of the pair; the decoder stops before the
  // four-byte sequence and returns the input position of the first unconverted byte.
  const char* stop = utf8::decode_to_utf16(in.begin(), in.end(), out, out_buffer + 2);
  EXPECT_EQ(out - out_buffer, 1);
  EXPECT_EQ(stop, in.begin() + 1);
}

// Broken input: each ill-formed sequence becomes one U+FFFD for its maximal subpart and the
// byte after it is read anew, so no valid character is lost and none appears from an overlong
// form; every conversion stays inside its input and writes exactly what the counts promised.
struct broken_case {
  // Printed through SCOPED_TRACE to tell the rows apart.
  const char* name;
  std::string utf8;
  // Expected UTF-16, with r for each replacement.
  std::u16string decoded;
};

// U+FFFD, the replacement character.
constexpr char16_t r = 0xFFFD;
const broken_case broken_cases[] = {
    {"overlong slash", "\xC0\xAF", {r, r}},
    {"overlong line feed", "\xC0\x8A", {r, r}},
    {"overlong NUL", "\xC0\x80", {r, r}},
    {"overlong three-byte form", "\xE0\x80\xAF", {r, r, r}},
    {"overlong four-byte form", "\xF0\x80\x80\xAF", {r, r, r, r}},
    {"bad continuation keeps the next character", "\xC3\x28\x62", {r, u'(', u'b'}},
    {"FF keeps what follows", "\xFF\x62\x63\x64\x65\x66\x67",
     {r, u'b', u'c', u'd', u'e', u'f', u'g'}},
    {"FE keeps what follows", "\xFE\x41\x41", {r, u'A', u'A'}},
    {"high surrogate", "\xED\xA0\x80", {r, r, r}},
    {"low surrogate", "\xED\xBF\xBF" "A", {r, r, r, u'A'}},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", {r, r, r, r}},
    {"five-byte form", "\xF8\x88\x80\x80\x80Z", {r, r, r, r, r, u'Z'}},
    {"lead cut by the end", "A\xE2\x82", {u'A', r}},
    {"four-byte lead alone", "\xF0", {r}},
    {"cut four-byte sequence before a character", "\xF1\x80\x80\x41", {r, u'A'}},
    {"stray continuation", "\x80\x41", {r, u'A'}},
    {"stray continuation at the end", "\xA0", {r}},
    {"well-formed neighbours stay", "\xC3\xA9\xC0\xF0\x9F\x98\x80", {0xE9, r, 0xD83D, 0xDE00}},
};

TEST(Utf8Broken, DecodingStaysInsideTheRangeAndMatchesItsCount) {
  for (const auto& c : broken_cases) {
    SCOPED_TRACE(c.name);
    exact_input in(c.utf8);
    // The count must equal the decoded length, so a buffer sized by it is exactly filled.
    EXPECT_EQ(utf8::count_utf16_units(in.begin(), in.end()), c.decoded.size());
    EXPECT_EQ(to_utf16(c.utf8), c.decoded);
    EXPECT_FALSE(utf8::is_valid(in.begin(), in.end()));
    std::size_t characters = 0;
    // A surrogate pair is one character, so only units outside the low-surrogate range
    // 0xDC00..0xDFFF are counted; the last row gives 0xE9, r and 0xD83D, which is 3.
    for (const char16_t* u = c.decoded.data(); u < c.decoded.data() + c.decoded.size(); ++u)
      characters += *u < 0xDC00 || *u > 0xDFFF;
    EXPECT_EQ(utf8::count_chars(in.begin(), in.end()), characters);
    char narrow[16];
    char* n = narrow;
    // Latin-1 output is one byte per character; 16 bytes hold the largest row, which has 7.
    utf8::decode_to_latin1(in.begin(), in.end(), n, narrow + sizeof narrow, '?');
    EXPECT_EQ(static_cast<std::size_t>(n - narrow), characters);
    for (const char* k = narrow; k < n; ++k) EXPECT_NE(*k, '/');  // never the overlong slash
  }
}

TEST(Utf8Broken, TheTerminatorEndsACutSequenceAndIsStillConverted) {
  const char* text = "\xE2\x82";
  EXPECT_EQ(utf8::count_chars(text), 1u);
  EXPECT_EQ(utf8::count_utf16_units(text), 1u);
  // Filled with 1 so that the zero seen at index 1 must have been written by the decoder.
  char16_t wide[3] = {1, 1, 1};
  char16_t* out = wide;
  // The NUL ends the cut sequence, which becomes one replacement, and is then converted itself.
  utf8::decode_to_utf16(text, out);
  ASSERT_EQ(out - wide, 2);
  EXPECT_EQ(wide[0], 0xFFFD);
  EXPECT_EQ(wide[1], 0);
  char narrow[3];
  char* n = narrow;
  utf8::decode_to_latin1("\xF0", n, '?');
  // One '?' for the lone lead plus the terminator.
  EXPECT_EQ(n - narrow, 2);
  EXPECT_STREQ(narrow, "?");
}

TEST(Utf8Broken, LoneSurrogatesBecomeReplacementCharacters) {
  struct {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {{0xD83D}, "\xEF\xBF\xBD"},
      {{0xD83D, u'A'}, "\xEF\xBF\xBD" "A"},
      {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_utf8(c.utf16), c.utf8);

  const char16_t cut[] = {u'A', 0xD83D, 0};
  // 'A' and the unpaired high surrogate are two code points; the replacement takes 3 bytes, so 1 +
  // 3 = 4, and 5 with the terminator.
  EXPECT_EQ(utf8::count_utf16_code_points(cut), 2u);
  EXPECT_EQ(utf8::encoded_size_of_utf16(cut), 4u);
  char out_buffer[6];
  char* out = out_buffer;
  utf8::encode_from_utf16(cut, out);
  EXPECT_EQ(out - out_buffer, 5);
  EXPECT_STREQ(out_buffer, "A\xEF\xBF\xBD");
}

TEST(Utf8Validation, FollowsTheTableOfWellFormedSequences) {
  const std::string rejected[] = {
      "\xC0\x80",         "\xC1\xBF",     "\xE0\x80\x80", "\xED\xA0\x80",
      "\xF0\x80\x80\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\x80",
      "\xE2\x82",         "\xE2\x41\x41", "\xF8\x88\x80\x80\x80", std::string("A\0B", 3)};
  for (const auto& text : rejected) {
    exact_input in(text);
    EXPECT_FALSE(utf8::is_valid(in.begin(), in.end())) << ::testing::PrintToString(text);
  }
  const std::string accepted[] = {"\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF",
                                  "\xF0\x90\x80\x80", "\xC2\x80", "plain text \xC3\xA9"};
  for (const auto& text : accepted) {
    exact_input in(text);
    EXPECT_TRUE(utf8::is_valid(in.begin(), in.end())) << ::testing::PrintToString(text);
  }
  // An empty range given as two null pointers is valid.
  EXPECT_TRUE(utf8::is_valid(nullptr, nullptr));
}

TEST(Utf8Validation, NextValidSequenceReportsAndMoves) {
  exact_input in("\xC3\xA9" "A");
  const char* cursor = in.begin();
  // Returns the start and length of the sequence at cursor and moves cursor past it.
  utf8::sequence s = utf8::next_valid_sequence(cursor, in.end());
  EXPECT_EQ(s.start, in.begin());
  EXPECT_EQ(s.length, 2u);
  EXPECT_EQ(cursor, in.begin() + 2);
  EXPECT_TRUE(utf8::is_valid_at(cursor, in.end()));
  s = utf8::next_valid_sequence(cursor, in.end());
  EXPECT_EQ(s.length, 1u);
  s = utf8::next_valid_sequence(cursor, in.end());
  // At the end it returns start equal to end with length 0, and the end position still counts as
  // valid.
  EXPECT_EQ(s.start, in.end());
  EXPECT_EQ(s.length, 0u);
  EXPECT_TRUE(utf8::is_valid_at(cursor, in.end()));

  exact_input nul(std::string("\0A", 2));
  cursor = nul.begin();
  s = utf8::next_valid_sequence(cursor, nul.end());
  // A zero byte is refused: start is null and the cursor stays put.
  EXPECT_EQ(s.start, nullptr);
  EXPECT_EQ(cursor, nul.begin());

  // A lead that promises more than is left is refused without moving.
  exact_input cut("\xF0\x9F\x98");
  cursor = cut.begin();
  EXPECT_EQ(utf8::next_valid_sequence(cursor, cut.end()).start, nullptr);
  EXPECT_EQ(cursor, cut.begin());
  EXPECT_FALSE(utf8::is_valid_at(cut.begin(), cut.end()));
}

}  // namespace
