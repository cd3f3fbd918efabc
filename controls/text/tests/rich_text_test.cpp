/*
 * Checks the XSL-FO reader and writer of rich text. xslfo_parser turns mark-up into plain text
 * plus one text_style per character. write_xslfo_character turns one character and its
 * CHARACTER_PROPERTY into nested fo:wrapper elements, and character_length decides how many bytes
 * a character takes. Table rows pair an input with the expected text and described styles, a
 * seeded random run feeds broken mark-up, and a round trip writes properties and reads them back.
 * The fixture captures std::clog, so each test can demand an empty log or one exact message.
 */
#include "controls/text/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The properties of a style that differ from the defaults, as "name=value" words.
std::string describe(const text_style& s) {
  // Lists only properties that differ from their defaults, in a fixed order: letter spacing,
  // transparency, scale, position, rotation, colour. A default style describes as the empty
  // string, so table rows can compare whole strings.
  std::vector<std::string> words;
  auto add = [&words](const char* name, float value, float def) {
    if (value != def) words.push_back(std::string(name) + "=" + xslfo_number(value));
  };
  add("letter-spacing", s.letter_spacing, 0);
  add("transparency", s.transparency, 1);
  const char* axes[] = {"x", "y", "z"};
  // The name is a temporary string; its c_str() stays valid until the end of the full expression,
  // which covers the call to add.
  for (int i = 0; i < 3; ++i) add((std::string("scale-") + axes[i]).c_str(), s.scale[i], 1);
  for (int i = 0; i < 3; ++i) add((std::string("pos-") + axes[i]).c_str(), s.position[i], 0);
  for (int i = 0; i < 3; ++i) add((std::string("rotate-") + axes[i]).c_str(), s.rotation[i], 0);
  // A negative first component marks a style without colour; otherwise components in 0..1 are
  // shown scaled to 0..255, so #00FF00 reads as 0,255,0.
  if (s.color[0] >= 0)
    words.push_back("color=" + xslfo_number(s.color[0] * 255) + "," +
                    xslfo_number(s.color[1] * 255) + "," + xslfo_number(s.color[2] * 255));
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Collects what the code under test writes to the log stream.
class rich_text_test : public ::testing::Test {
 protected:
  // The old buffer of std::clog is kept so TearDown can put it back; left in place, std::clog
  // would keep writing into the fixture's stream after it is destroyed.
  void SetUp() override { saved_ = std::clog.rdbuf(captured_.rdbuf()); }
  void TearDown() override { std::clog.rdbuf(saved_); }
  // Returns everything logged since the last call and empties the buffer, so a second call sees
  // only new output.
  std::string log() {
    std::string s = captured_.str();
    captured_.str("");
    return s;
  }

 private:
  std::ostringstream captured_;
  std::streambuf* saved_ = nullptr;
};

TEST_F(rich_text_test, reads_characters_with_the_styles_of_their_wrappers) {
  // styles holds one description per character of text, in order; these parsers read UTF-8, so the
  // count is of characters, not bytes.
  struct row {
    const char* input;
    const char* text;
    std::vector<std::string> styles;
  };
  const row table[] = {
      {"Hello", "Hello", {"", "", "", "", ""}},
      {"<fo:wrapper color=\"#00FF00\">A</fo:wrapper>B", "AB", {"color=0,255,0", ""}},
      {"<fo:wrapper pos-y=\"5\"><fo:wrapper scale-x=\"2\">x</fo:wrapper>y</fo:wrapper>z",
       "xyz",
       {"scale-x=2 pos-y=5", "pos-y=5", ""}},
      {"<fo:wrapper letter-spacing=\"1.5\"><fo:wrapper transparency=\"0.25\">"
       "<fo:wrapper rotate-z=\"-90\"><fo:wrapper scale-z=\"3\">q</fo:wrapper></fo:wrapper>"
       "</fo:wrapper></fo:wrapper>",
       "q",
       {"letter-spacing=1.5 transparency=0.25 scale-z=3 rotate-z=-90"}},
      // Entities: three known ones, everything else a question mark.
      {"&lt;&gt;&amp;&quot;&apos;&nbsp;", "<>&???", {"", "", "", "", "", ""}},
      {"a&b", "a&b", {"", "", ""}},               // no semicolon anywhere after it
      {"a&b c;d", "a?d", {"", "", ""}},           // swallows up to the next semicolon
      {"</fo:wrapper>a</x></y>b", "ab", {"", ""}},  // closing tags never pop the first style
      // An attribute that does not read still pushes a copy, which its closing tag pops.
      {"<fo:wrapper letter-spacing=\"2\"><fo:wrapper letter-spacing=\"wide\">a</fo:wrapper>"
       "b</fo:wrapper>c",
       "abc",
       {"letter-spacing=2", "letter-spacing=2", ""}},
      {"<fo:wrapper letter-spacing=\" 2\">a", "a", {""}},  // no blanks in a number
      {"<fo:wrapper color=\"#FFF\">a", "a", {"color=255,255,255"}},  // wrong length: white
      {"<fo:wrapper color=\"X0000FF\">a", "a", {"color=0,0,255"}},   // "#" is not examined
      {"<fo:wrapper pos-x=\"1\" pos-y=\"2\">a", "a", {"pos-x=1"}},   // the first attribute only
      {"<fo:wrapper pos-x=\"3\"><b>a</b>b</fo:wrapper>", "ab", {"pos-x=3", "pos-x=3"}},
      {"<fo:wrapper pos-x=\"1\"/>a", "a", {"pos-x=1"}},  // an empty element opens
      {"<fo:wrapper pos-x=\"\">a", "a", {""}},            // a value needs a character
      {"<fo:wrapper pos-x=\"4>a", "a", {""}},             // no closing quote in the tag
      {"<fo:wrapper unknown=\"4\">a", "a", {""}},
      {"<pos-x=\"7\">a", "a", {"pos-x=7"}},  // no blank: the name starts after the "<"
      // A "<" without ">" ends the reading; the rest stays as it is, without styles.
      {"ab<cd&amp;", "ab<cd&amp;", {"", ""}},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    // Each row gets its own parser, so no row sees another row's text or styles.
    xslfo_parser parser(true);
    parser.parse(r.input);
    EXPECT_EQ(parser.text, r.text);
    std::vector<std::string> styles;
    for (const auto& s : parser.styles) styles.push_back(describe(s));
    EXPECT_EQ(styles, r.styles);
  }
  // None of these inputs, the broken ones included, may write anything to the log.
  EXPECT_EQ(log(), "");
}

TEST_F(rich_text_test, counts_characters_by_the_font_code) {
  // The same bytes are read two ways: é is two bytes and € three, so UTF-8 gives two characters
  // and two styles, while Latin-1 gives five of each.
  const std::string input = "<fo:wrapper pos-x=\"1\">\xC3\xA9</fo:wrapper>\xE2\x82\xAC";  // é €
  xslfo_parser utf8(true);
  utf8.parse(input);
  EXPECT_EQ(utf8.text, "\xC3\xA9\xE2\x82\xAC");
  ASSERT_EQ(utf8.styles.size(), 2u);
  EXPECT_EQ(describe(utf8.styles[0]), "pos-x=1");
  EXPECT_EQ(describe(utf8.styles[1]), "");

  // Under Latin-1 each byte is a character: styles 0 and 1 are both bytes of é inside the wrapper,
  // and style 2 is the first byte of € outside it.
  xslfo_parser latin1(false);
  latin1.parse(input);
  EXPECT_EQ(latin1.text, utf8.text);
  ASSERT_EQ(latin1.styles.size(), 5u);
  EXPECT_EQ(describe(latin1.styles[1]), "pos-x=1");
  EXPECT_EQ(describe(latin1.styles[2]), "");
  EXPECT_EQ(log(), "");
}

TEST_F(rich_text_test, keeps_an_incomplete_character_at_the_end_and_says_so) {
  xslfo_parser parser(true);
  // 0xE2 announces three bytes but only two remain; the bytes stay in the text, get one style next
  // to the one for a, and the parser logs the message below.
  parser.parse("a\xE2\x82");
  EXPECT_EQ(parser.text, "a\xE2\x82");
  EXPECT_EQ(parser.styles.size(), 2u);
  EXPECT_EQ(log(), "Fennick: Parser detected incomplete character.\n");
}

TEST_F(rich_text_test, never_fails_on_any_mix_of_markup_pieces) {
  // Pieces that make tags, entities and attributes break in every way; the reader must keep
  // within the input and give each character it reads at most one style.
  const std::vector<std::string> pieces = {
      "<", ">", "/", "&", ";", "\"", "=", " ", "a", "\xC3", "\xA9", "\xF4", "#FF", "color",
      "pos-x", "1e9", "nan", "<fo:wrapper ", "</fo:wrapper>", "&lt;"};
  // A fixed seed makes the 2000 inputs the same on every run, so a failure prints an input that
  // can be replayed.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), size(0, 40);
  for (int round = 0; round < 2000; ++round) {
    std::string input;
    for (std::size_t n = size(random); n > 0; --n) input += pieces[pick(random)];
    for (bool utf8 : {true, false}) {
      xslfo_parser parser(utf8);
      parser.parse(input);
      // These bounds hold for any input: no more styles than bytes of text, and no more text than
      // input.
      ASSERT_LE(parser.styles.size(), parser.text.size()) << input;
      ASSERT_LE(parser.text.size(), input.size()) << input;
    }
  }
  // Drains the captured log without checking it, since broken input may log, as an incomplete
  // character does.
  log();
}

TEST_F(rich_text_test, writes_each_property_that_differs_from_its_default) {
  CHARACTER_PROPERTY plain;
  CHARACTER_PROPERTY spaced_red;
  spaced_red.letter_spacing = 2;
  spaced_red.color_mode = 2;
  spaced_red.red = 1;
  spaced_red.green = spaced_red.blue = 0;
  CHARACTER_PROPERTY all;
  all.letter_spacing = 1.234567f;
  all.transparency = 0.5f;
  all.scale[0] = 2;
  all.scale[1] = 0;
  all.scale[2] = 3;
  all.position[1] = -5;
  all.rotation[0] = 45;
  // 1e-7 differs from the default zero, so it is written, and it comes out as 1e-07.
  all.rotation[2] = 1e-7f;
  all.color_mode = 1;
  all.red = all.green = all.blue = 0.5f;  // 127.5 is cut to 127
  CHARACTER_PROPERTY odd;
  odd.transparency = std::numeric_limits<float>::quiet_NaN();
  odd.color_mode = 2;
  odd.red = 2;
  odd.green = -1;
  odd.blue = std::numeric_limits<float>::quiet_NaN();

  struct row {
    const CHARACTER_PROPERTY* property;
    const char* character;
    const char* written;
  };
  // Wrappers nest outermost first: letter-spacing, transparency, scale x to z, position, rotation,
  // colour. <, & and > become entities; other bytes, multi-byte ones included, pass unchanged.
  const row table[] = {
      {&plain, "H", "H"},
      {&plain, "<", "&lt;"},
      {&plain, "&", "&amp;"},
      {&plain, ">", "&gt;"},
      {&plain, "\xC3\xA9", "\xC3\xA9"},
      {&spaced_red, "H",
       "<fo:wrapper letter-spacing=\"2\"><fo:wrapper color=\"#FF0000\">H</fo:wrapper>"
       "</fo:wrapper>"},
      {&all, "x",
       "<fo:wrapper letter-spacing=\"1.23457\"><fo:wrapper transparency=\"0.5\">"
       "<fo:wrapper scale-x=\"2\"><fo:wrapper scale-y=\"0\"><fo:wrapper scale-z=\"3\">"
       "<fo:wrapper pos-y=\"-5\"><fo:wrapper rotate-x=\"45\"><fo:wrapper rotate-z=\"1e-07\">"
       "<fo:wrapper color=\"#7F7F7F\">x</fo:wrapper></fo:wrapper></fo:wrapper></fo:wrapper>"
       "</fo:wrapper></fo:wrapper></fo:wrapper></fo:wrapper></fo:wrapper>"},
      // A transparency that is no number differs from the default; colour components beyond
      // 0 to 1 are held to that range, so the colour still reads back.
      {&odd, "o",
       "<fo:wrapper transparency=\"nan\"><fo:wrapper color=\"#FF0000\">o</fo:wrapper>"
       "</fo:wrapper>"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.written);
    // out starts non-empty to show that the writer appends rather than replaces.
    std::string out = "before";
    write_xslfo_character(out, *r.property, r.character, std::string(r.character).size());
    EXPECT_EQ(out, std::string("before") + r.written);
  }
}

TEST_F(rich_text_test, reading_what_was_written_gives_the_same_text_and_properties) {
  // properties[4] is black yet still carries a colour mode, so its colour is written;
  // properties[5] keeps every default and is written bare.
  std::vector<CHARACTER_PROPERTY> properties(6);
  properties[0].letter_spacing = 3.25f;
  properties[1].color_mode = 2;
  properties[1].red = 0.2f;
  properties[1].green = 0.4f;
  properties[1].blue = 1;
  properties[2].scale[1] = 0.333333f;
  properties[2].position[2] = 12345.6f;
  properties[3].rotation[0] = -30;
  properties[3].transparency = 0;
  properties[4].color_mode = 2;  // black
  properties[4].red = properties[4].green = properties[4].blue = 0;
  const std::string text = "a<&>\xC3\xA9z";
  const std::vector<std::string> characters = {"a", "<", "&", ">", "\xC3\xA9", "z"};
  std::string markup;
  // Each call appends one character's mark-up, so markup is six independent wrapper nests in a
  // row.
  for (std::size_t i = 0; i < characters.size(); ++i)
    write_xslfo_character(markup, properties[i], characters[i].data(), characters[i].size());

  xslfo_parser parser(true);
  parser.parse(markup);
  EXPECT_EQ(parser.text, text);
  ASSERT_EQ(parser.styles.size(), properties.size());
  for (std::size_t i = 0; i < properties.size(); ++i) {
    SCOPED_TRACE(i);
    const CHARACTER_PROPERTY& p = properties[i];
    const text_style& s = parser.styles[i];
    // Numbers pass through text with about six significant digits (1.234567 became 1.23457 above).
    // Scale and position are therefore compared with a relative tolerance, and colour within one
    // step of 255.
    EXPECT_FLOAT_EQ(s.letter_spacing, p.letter_spacing);
    EXPECT_FLOAT_EQ(s.transparency, p.transparency);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(s.scale[a], p.scale[a], 1e-6 * std::fabs(p.scale[a]));
      EXPECT_NEAR(s.position[a], p.position[a], 1e-5 * std::fabs(p.position[a]));
      EXPECT_FLOAT_EQ(s.rotation[a], p.rotation[a]);
    }
    // A property without a colour mode must read back as a style without colour, marked by a
    // negative first component.
    if (p.color_mode == 0) {
      EXPECT_LT(s.color[0], 0);
    } else {
      EXPECT_NEAR(s.color[0], p.red, 1.0 / 255);
      EXPECT_NEAR(s.color[1], p.green, 1.0 / 255);
      EXPECT_NEAR(s.color[2], p.blue, 1.0 / 255);
    }
  }
  EXPECT_EQ(log(), "");
}

TEST(character_length, follows_the_lead_byte_only_for_utf8) {
  // Lead bytes 0xC3, 0xE2 and 0xF0 start two-, three- and four-byte UTF-8 sequences; without UTF-8
  // every byte is one character.
  EXPECT_EQ(character_length('a', true), 1u);
  EXPECT_EQ(character_length('\xC3', true), 2u);
  EXPECT_EQ(character_length('\xE2', true), 3u);
  EXPECT_EQ(character_length('\xF0', true), 4u);
  EXPECT_EQ(character_length('\xE2', false), 1u);
}

}  // namespace
