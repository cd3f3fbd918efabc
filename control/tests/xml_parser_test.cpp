#include "control/xml_parser.h"

#include "control/xml_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

xml_handler* quiet(std::vector<std::string>& events);

// Records what it sees; "keep" children are taken by the handler itself, "child" children by
// a new handler, others are skipped. Counts how many handlers are alive.
struct recorder : xml_handler {
  recorder(std::vector<std::string>& events, int& alive, std::string label)
      : events(events), alive(alive), label(std::move(label)) {
    ++alive;
  }
  ~recorder() override { --alive; }
  xml_handler* start_element(const std::string& name, const attribute_map& attributes) override {
    std::string e = label + " start " + name;
    for (const auto& a : attributes) e += " " + a.first + "=" + a.second;
    events.push_back(e);
    if (name == "throw") throw std::runtime_error("handler failed");
    if (name == "keep") return this;
    if (name == "child") return new recorder(events, alive, label + ">" + name);
    if (name == "quiet") return quiet(events);
    return nullptr;
  }
  void end_element() override { events.push_back(label + " end text=" + text); }

  std::vector<std::string>& events;
  int& alive;
  std::string label;
};

// A logger that accepts up to a set level and keeps what it is given.
struct memory_logger : qvell::logger_base {
  explicit memory_logger(int level) : level(level) {}
  bool should_log(qvell::log_level l) const override { return l <= level; }
  std::ostream& stream(qvell::log_level l) override { return l <= qvell::log_error ? errors : trace; }
  int level;
  std::ostringstream errors, trace;
};

// What a recorder labelled "root" sees of text, read with the logger where one is given. Every
// handler is gone once the parser returns.
std::vector<std::string> recorded(const std::string& text,
                                  const boost::shared_ptr<memory_logger>& logger = nullptr) {
  std::vector<std::string> events;
  int alive = 0;
  xml_parser parser;
  if (logger) parser.set_logger(logger);
  parser.parse(new recorder(events, alive, "root"), text);
  EXPECT_EQ(alive, 0);
  return events;
}

TEST(xml_parser, handlers_take_children_collect_text_and_are_deleted_once) {
  const std::vector<std::string> events =
      recorded("<keep a=\"1\" b=\"x&amp;y\">t1<child>c<skip><child>never</child></skip>d</child>"
               "<keep>k</keep>t2</keep>");
  const std::vector<std::string> expected = {
      "root start keep a=1 b=x&y",
      "root start child",
      "root>child start skip",
      "root>child end text=cd",
      "root start keep",
      "root end text=t1k",  // the inner keep ends on the same handler
      "root end text=t1kt2",
  };
  EXPECT_EQ(events, expected);
}

// The attributes of one element are kept for the next: each element sees its own alone.
TEST(xml_parser, each_element_sees_only_its_own_attributes) {
  const std::vector<std::string> events =
      recorded("<keep><e a=\"1\" b=\"2\"/><e b=\"3\" a=\"4\"/><e a=\"5\" c=\"6\"/><e c=\"\"/>"
               "<e/><e a=\"\xF4\x8F\xBC\x80&lt;\"/><e a=\"7\"/></keep>");
  const std::vector<std::string> expected = {
      "root start keep",      "root start e a=1 b=2", "root start e a=4 b=3",
      "root start e a=5 c=6", "root start e c=",      "root start e",
      std::string("root start e a=\0<", 17), "root start e a=7", "root end text=",
  };
  EXPECT_EQ(events, expected);
}

// A handler that never reads its text; its "child" children are recorders that do.
struct text_skipper : xml_handler {
  explicit text_skipper(std::vector<std::string>& events) : events(events) { ignore_text(); }
  xml_handler* start_element(const std::string& name, const attribute_map&) override {
    if (name == "keep") return this;
    if (name == "child") return new recorder(events, alive, "child");
    return nullptr;
  }
  void end_element() override { events.push_back("skipper end text=" + text); }
  std::vector<std::string>& events;
  int alive = 0;
};

xml_handler* quiet(std::vector<std::string>& events) { return new text_skipper(events); }

// Text is collected again for every handler that reads it below one that does not, and for
// none across a subtree skipped below it.
TEST(xml_parser, text_goes_only_to_handlers_that_collect_it) {
  std::vector<std::string> events;
  int alive = 0;
  xml_parser parser;
  parser.parse(new recorder(events, alive, "root"),
               "<keep>0<child>1<quiet>2<child>3<x>4</x>5</child>6<keep>7<child>8</child></keep>9"
               "<other>10</other></quiet>11</child>12</keep>");
  EXPECT_EQ(alive, 0);
  const std::vector<std::string> expected = {
      "root start keep", "root start child",       "root>child start quiet",
      "child start x",   "child end text=35",      "child end text=8",
      "skipper end text=", "skipper end text=",    "root>child end text=111",
      "root end text=012",
  };
  EXPECT_EQ(events, expected);
}

TEST(xml_parser, empty_text_calls_no_handler) {
  auto logger = boost::make_shared<memory_logger>(100);
  EXPECT_TRUE(recorded("", logger).empty());
  EXPECT_EQ(logger->errors.str(), "");
}

TEST(xml_parser, errors_go_to_the_logger_by_level_and_keep_what_was_read) {
  const std::string bad = "<keep>\n<child>x</chil>\x01</keep>";
  struct { int level; bool errors, trace; } table[] = {{100, true, true}, {50, true, false},
                                                       {10, false, false}};
  for (const auto& row : table) {
    auto logger = boost::make_shared<memory_logger>(row.level);
    const std::vector<std::string> events = recorded(bad, logger);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1], "root start child");
    EXPECT_EQ(logger->errors.str(),
              row.errors ? "XML_Parse error:mismatched tag\nLine: 2\nColumn: 10\n" : "");
    EXPECT_EQ(logger->trace.str(),
              row.trace ? "Xml input was:\n<keep>\n<child>x</chil>\\x01</keep>\n" : "");
  }
  // Without a logger nothing is reported, and nothing is thrown.
  EXPECT_NO_THROW(recorded(bad));
}

TEST(xml_parser, an_exception_from_a_handler_stops_the_reading_and_passes_on) {
  std::vector<std::string> events;
  int alive = 0;
  xml_parser parser;
  EXPECT_THROW(parser.parse(new recorder(events, alive, "root"),
                            "<keep><child><throw/></child><child/></keep>"),
               std::runtime_error);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(events.back(), "root>child start throw");
  // The parser reads the next document as if new.
  events.clear();
  parser.parse(new recorder(events, alive, "root"), "<keep>ok</keep>");
  EXPECT_EQ(events.back(), "root end text=ok");
}

TEST(xml_parser, every_byte_written_by_the_writer_reads_back_unchanged) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string samples[] = {
      all, std::string("tab\there, line\nfeed, cr\r, nul\0!", 31), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
      "a:b&#58;c", "\xF4\x8F\xBC\x80 literal escape-looking text",
      "\xEF\xBF\xBE\xEF\xBF\xBF", "\xED\xA0\x80 surrogate", " leading and trailing "};
  for (const std::string& value : samples) {
    std::ostringstream out;
    xml_writer w(out);
    w.start_element("keep");
    w.attribute("v");
    w.text(value);
    w.start_element("child");
    w.text(value);
    w.end_element("child");
    w.end_element("keep");

    auto logger = boost::make_shared<memory_logger>(20);
    const std::vector<std::string> events = recorded("<keep>" + out.str() + "</keep>", logger);
    EXPECT_EQ(logger->errors.str(), "") << out.str();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[1], "root start keep v=" + value);
    EXPECT_EQ(events[3], "root>child end text=" + value);
  }
}

}  // namespace
