// Documents and commands that change the list wait in one line, in the order they came, and
// are applied in that order whatever happens meanwhile: Initialize, "Reload prototypes", the
// scene loaded again, the base elements deleted. Start and Stop act on the list shown and
// hold for the list that replaces it.
#include "ambrel_fixture.h"

#include <string>
#include <vector>

namespace ambrel_testing {
namespace {

class queue_test : public ambrel_test {
 protected:
  void SetUp() override {
    ambrel_test::SetUp();
    pool_block("credits/line", 100, 20);
  }
  static std::string lines(const std::string& prefix, int from, int to) {
    std::string list;
    for (int i = from; i < to; ++i) list += element(prefix + std::to_string(i), "credits/line");
    return list;
  }
  static std::vector<std::string> names(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
  }
  // After a scene reload the scroll is a new instance on the same container.
  void find_scroll_again() { scroll_id = h.find_container(find(scroll))->geometry; }
  size_t errors_holding(const std::vector<std::string>& errors, const std::string& text) {
    size_t n = 0;
    for (const auto& e : errors) n += e.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

// What may happen to a scroll while a large document is built and more wait behind it.
enum class disruption { initialize, reload_prototypes, scene_reload, base_group_deleted };

class queue_disruption_test : public queue_test,
                              public ::testing::WithParamInterface<disruption> {};

// Each of them keeps what waits and applies it in order: the list ends as it would have
// without it, every request answered with an empty error, and the editor is not flooded.
TEST_P(queue_disruption_test, what_waits_is_kept_and_applied_in_order) {
  make_scroll();
  deliver(lines("a", 0, 2));
  fields(3);
  deliver(lines("n", 0, 450));
  fields(1);  // a share built, the rest to come
  deliver(element("x", "credits/line") + element("y", "credits/line"), "insert index=\"0\"");
  EXPECT_EQ(hub_error(), "");
  command("MOVE_ELEMENT x 500");  // x goes last, once it is there
  deliver(element("z", "credits/line"), "insert index=\"1\"");
  command("REMOVE_ELEMENT n7");
  gui_errors();
  switch (GetParam()) {
    case disruption::initialize: press("init"); break;
    case disruption::reload_prototypes: press("reload"); break;
    case disruption::scene_reload:
      h.reload_scene();
      find_scroll_again();
      break;
    case disruption::base_group_deleted:
      h.delete_container(find(scroll + "$base_elements"));
      break;
  }
  fields(20);
  std::vector<std::string> expected = {"y", "z"};
  for (const std::string& n : names("n", 0, 450))
    if (n != "n7") expected.push_back(n);
  expected.push_back("x");
  EXPECT_EQ(bases(), expected);
  EXPECT_EQ(shown_copies(), expected.size());
  const std::vector<std::string> errors = gui_errors();
  EXPECT_EQ(errors_holding(errors, "not found"), 0u);
  EXPECT_LE(errors.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(, queue_disruption_test,
                         ::testing::Values(disruption::initialize, disruption::reload_prototypes,
                                           disruption::scene_reload,
                                           disruption::base_group_deleted));

// After Initialize the documents taken before it are applied without another arriving.
TEST_F(queue_test, documents_taken_before_initialize_are_applied) {
  make_scroll();
  deliver(lines("a", 0, 2));
  fields(3);
  deliver(element("c", "credits/line"), "insert");
  deliver(element("d", "credits/line"), "insert");
  press("init");
  fields(10);
  EXPECT_EQ(bases(), (std::vector<std::string>{"a0", "a1", "c", "d"}));
  EXPECT_EQ(shown_copies(), 4u);
}

// A command given after documents runs after them: one waiting behind a document being built
// and one waiting behind a small document in the same field.
TEST_F(queue_test, a_command_runs_after_the_documents_taken_before_it) {
  make_scroll();
  deliver(lines("a", 0, 2));
  fields(3);
  deliver(lines("n", 0, 450));
  deliver(element("x", "credits/line"), "insert");
  command("MOVE_ELEMENT x 0");
  deliver(element("y", "credits/line"), "insert");
  command("REMOVE_ELEMENT y");
  deliver(element("w", "credits/line"), "insert");
  fields(15);
  std::vector<std::string> expected = {"x"};
  for (const std::string& n : names("n", 0, 450)) expected.push_back(n);
  expected.push_back("w");
  EXPECT_EQ(bases(), expected);
  EXPECT_EQ(gui_errors(), std::vector<std::string>{});
  // Without anything waiting a command still runs at once.
  command("MOVE_ELEMENT w 0");
  EXPECT_EQ(bases().front(), "w");
}

// Start pressed while a document is built rolls the list shown, and the new list, once merged,
// rolls on from where the roll stood: the position never goes back.
TEST_F(queue_test, start_while_a_document_is_built_rolls_on_into_the_new_list) {
  make_scroll({{"speed", "2"}});
  deliver(lines("a", 0, 2));
  fields(3);
  deliver(lines("n", 0, 450));
  fields(1);
  press("start");
  float last = fparam("currentPos");
  for (int i = 0; i < 12; ++i) {
    fields(1);
    const float now = fparam("currentPos");
    EXPECT_GE(now, last) << i;
    last = now;
  }
  EXPECT_EQ(bases().size(), 450u);
  EXPECT_GT(last, 12.0f);
  fields(1);
  EXPECT_EQ(fparam("currentPos"), last + 2);
  // Stop pressed while the next is built holds for the list that comes.
  deliver(lines("m", 0, 450));
  fields(1);
  press("stop");
  const float stopped = fparam("currentPos");
  fields(12);
  EXPECT_EQ(bases().front(), "m0");
  EXPECT_EQ(fparam("currentPos"), stopped);
}

}  // namespace
}  // namespace ambrel_testing
