/*
 * Tests the animation wrappers against the test host in two ways. The first test drives every
 * ANIMATION, CHANNEL, KEYFRAME and KEYFRAME_HANDLE method through check, matching each against its
 * expected host call text. The other tests exercise the host's animation model: keys kept in time
 * order, search by name, moving and scaling time ranges, values of each key kind, and action keys
 * that press a push button during director playback. SetUp gives each test a fresh animation on
 * the probe function of $box.
 */
#include "sdk/animation.h"

#include "forwarding_test.h"
#include "sdk/container.h"
#include "sdk/function.h"
#include "sdk/transformation.h"
#include "zelhost/stage.h"

namespace sdk_test {
namespace {

// Because SetUp asserts, a test body runs only once the function has a live animation.
class animation_test : public forwarding_test {
 protected:
  // The animation of a SdkProbe function on $box.
  FUNCTION probe_function;
  ANIMATION animation;

  void SetUp() override {
    forwarding_test::SetUp();
    probe_function = FUNCTION(probe("$box"));
    // The animation is created before it is fetched, and a 0 from either call stops the test.
    ASSERT_EQ(probe_function.create_animation(), 1);
    ASSERT_EQ(probe_function.get_animation(animation), 1);
  }
  // The answer is ignored, so for an unknown name the returned channel stays invalid, as the
  // channels test shows.
  CHANNEL channel(const char* name) {
    CHANNEL c;
    animation.get_channel(name, c);
    return c;
  }
  // Lists a channel's key times by index, which the host keeps sorted by time. A key whose time
  // can't be read shows up as -1.
  std::vector<double> times(const CHANNEL& c) {
    int n = 0;
    c.get_keyframes_num(&n);
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
      KEYFRAME k;
      double t = -1;
      c.get_keyframe(i, k);
      k.get_time(&t);
      out.push_back(t);
    }
    return out;
  }
};

TEST_F(animation_test, animation_channel_and_keyframe_operations_reach_their_host_calls) {
  ANIMATION an = animation;
  CHANNEL ch = channel("ratio"), out_channel;
  KEYFRAME kf, out_key;
  // A real key at time 1 with value 0.5, so the keyframe calls below address an existing id.
  ch.create_keyframe(1, 0.5f, kf);
  KEYFRAME_HANDLE kh;
  // Side 1 is requested, so every handle call below sends 1 right after the keyframe's id.
  kf.get_handle(kh, 1);
  // In each expected call, % stands for the id passed as check's second argument, and an & marks
  // an output argument.
  check({
      {[&] { return an.clear(); }, "_api__animation_clear(%)"},
      {[&] { return an.get_start(&d_out); }, "_api__animation_get_start(%, &)"},
      {[&] { return an.get_end(&d_out); }, "_api__animation_get_end(%, &)"},
      {[&] { return an.has_animation(&i_out); }, "_api__animation_has_animation(%, &0)"},
      {[&] { return an.get_offset(&d_out); }, "_api__animation_get_offset(%, &)"},
      {[&] { return an.get_timeline(&d_out); }, "_api__animation_get_timeline(%, &)"},
      {[&] { return an.set_offset(1.25); }, "_api__animation_set_offset(%, 1.25)"},
      {[&] { return an.set_timeline(2.25); }, "_api__animation_set_timeline(%, 2.25)"},
      {[&] { return an.move_keyframe(3.25, 4.25, 5.25); }, "_api__animation_move_keyframe(%, 3.25, 4.25, 5.25)"},
      {[&] { return an.scale_keyFrame(6.25, 7.25, 8.25, 9.25); }, "_api__animation_scale_keyFrame(%, 6.25, 7.25, 8.25, 9.25)"},
      {[&] { return an.get_channel("count", out_channel); }, "_api__animation_get_channel(%, \"count\", &-1)"},
  }, an.get_id());
  // Reset because get_channel just filled it, and the next patterns expect an empty handle (&-1).
  out_channel = CHANNEL();
  check({
      {[&] { return an.get_channel_id(1, out_channel); }, "_api__animation_get_channel_id(%, 1, &-1)"},
      {[&] { return an.search_keyframe("k", out_key); }, "_api__animation_search_keyframe(%, \"k\", &-1)"},
  }, an.get_id());
  check({
      {[&] { return ch.clear(); }, "_api__channel_clear(%)"},
      {[&] { return ch.get_swing(&i_out); }, "_api__channel_get_swing(%, &0)"},
      {[&] { return ch.set_swing(11); }, "_api__channel_set_swing(%, 11)"},
      {[&] { return ch.get_loop(&i_out); }, "_api__channel_get_loop(%, &0)"},
      {[&] { return ch.set_loop(12); }, "_api__channel_set_loop(%, 12)"},
      {[&] { return ch.get_loop_counter(&i_out); }, "_api__channel_get_loop_counter(%, &0)"},
      {[&] { return ch.set_loop_counter(13); }, "_api__channel_set_loop_counter(%, 13)"},
      {[&] { return ch.get_start(&d_out); }, "_api__channel_get_start(%, &)"},
      {[&] { return ch.get_end(&d_out); }, "_api__channel_get_end(%, &)"},
      {[&] { return ch.get_keyframes_num(&i_out); }, "_api__channel_get_keyframes_num(%, &0)"},
      {[&] { return ch.get_name(&s_out); }, "_api__channel_get_name(%, &)"},
      {[&] { return ch.get_min(&f_out); }, "_api__channel_get_min(%, &)"},
      {[&] { return ch.get_max(&f_out); }, "_api__channel_get_max(%, &)"},
      {[&] { return ch.move_keyframe(1.25, 2.25, 3.25); }, "_api__channel_move_keyframe(%, 1.25, 2.25, 3.25)"},
      {[&] { return ch.scale_keyframe(4.25, 5.25, 6.25, 7.25); }, "_api__channel_scale_keyframe(%, 4.25, 5.25, 6.25, 7.25)"},
      {[&] { return ch.create_keyframe(2.5, 0.75f, out_key); }, "_api__channel_create_keyframe(%, 2.5, 0.75, &-1)"},
  }, ch.get_id());
  // Emptied again after create_keyframe filled it, for the same reason.
  out_key = KEYFRAME();
  check({
      {[&] { return ch.search_keyframe("k", out_key); }, "_api__channel_search_keyframe(%, \"k\", &-1)"},
      {[&] { return ch.get_keyframe(0, out_key); }, "_api__channel_get_keyframe(%, 0, &-1)"},
  }, ch.get_id());
  // A copy of the key that get_keyframe found, so delete_keyframe gets a real id and the expected
  // text can spell it out.
  KEYFRAME doomed(out_key.get_id());
  check({
      {[&] { return ch.delete_keyframe(doomed); }, "_api__channel_delete_keyframe(%, " + std::to_string(doomed.get_id()) + ")"},
  }, ch.get_id());
  check({
      {[&] { return kf.clear(); }, "_api__keyframe_base_clear(%)"},
      {[&] { return kf.get_name(&s_out); }, "_api__keyframe_base_get_name(%, &)"},
      {[&] { return kf.set_name("a"); }, "_api__keyframe_base_set_name(%, \"a\")"},
      {[&] { return kf.get_time(&d_out); }, "_api__keyframe_base_get_time(%, &)"},
      {[&] { return kf.set_time(1.25); }, "_api__keyframe_base_set_time(%, 1.25)"},
      {[&] { return kf.float_get(&f_out); }, "_api__keyframe_float_get(%, &)"},
      {[&] { return kf.float_set(1.5f); }, "_api__keyframe_float_set(%, 1.5)"},
      {[&] { return kf.bool_get(&i_out); }, "_api__keyframe_bool_get(%, &0)"},
      {[&] { return kf.bool_set(11); }, "_api__keyframe_bool_set(%, 11)"},
      {[&] { return kf.int_get(&i_out); }, "_api__keyframe_int_get(%, &0)"},
      {[&] { return kf.int_set(12); }, "_api__keyframe_int_set(%, 12)"},
      {[&] { return kf.event_get_value(&i_out); }, "_api__keyframe_event_get_value(%, &0)"},
      {[&] { return kf.event_set_value(13); }, "_api__keyframe_event_set_value(%, 13)"},
      {[&] { return kf.event_get_direction(&i_out); }, "_api__keyframe_event_get_direction(%, &0)"},
      {[&] { return kf.event_set_direction(14); }, "_api__keyframe_event_set_direction(%, 14)"},
      {[&] { return kf.event_get_duration(&f_out); }, "_api__keyframe_event_get_duration(%, &)"},
      {[&] { return kf.event_set_duration(2.5f); }, "_api__keyframe_event_set_duration(%, 2.5)"},
      {[&] { return kf.xyz_get(&f_out, &f_out, &f_out); }, "_api__keyframe_xyz_get(%, &, &, &)"},
      {[&] { return kf.xyz_set(3.5f, 4.5f, 5.5f); }, "_api__keyframe_xyz_set(%, 3.5, 4.5, 5.5)"},
      {[&] { return kf.color_get(&f_out, &f_out, &f_out, &f_out); }, "_api__keyframe_color_get(%, &, &, &, &)"},
      {[&] { return kf.color_set(6.5f, 7.5f, 8.5f, 9.5f); }, "_api__keyframe_color_set(%, 6.5, 7.5, 8.5, 9.5)"},
  }, kf.get_id());
  out_channel = CHANNEL();
  check({{[&] { return kf.get_channel(out_channel); }, "_api__keyframe_base_get_channel(%, &-1)"}}, kf.get_id());
  // Handle calls carry the keyframe's id and then the side, so they are checked against kf's id.
  check({
      {[&] { return kh.get_left_angle(&f_out); }, "_api__keyframe_handle_get_left_angle(%, 1, &)"},
      {[&] { return kh.set_left_angle(1.5f); }, "_api__keyframe_handle_set_left_angle(%, 1, 1.5)"},
      {[&] { return kh.get_right_angle(&f_out); }, "_api__keyframe_handle_get_right_angle(%, 1, &)"},
      {[&] { return kh.set_right_angle(2.5f); }, "_api__keyframe_handle_set_right_angle(%, 1, 2.5)"},
      {[&] { return kh.get_left_weight(&f_out); }, "_api__keyframe_handle_get_left_weight(%, 1, &)"},
      {[&] { return kh.set_left_weight(3.5f); }, "_api__keyframe_handle_set_left_weight(%, 1, 3.5)"},
      {[&] { return kh.get_right_weight(&f_out); }, "_api__keyframe_handle_get_right_weight(%, 1, &)"},
      {[&] { return kh.set_right_weight(4.5f); }, "_api__keyframe_handle_set_right_weight(%, 1, 4.5)"},
      {[&] { return kh.get_left_mode(&i_out); }, "_api__keyframe_handle_get_left_mode(%, 1, &0)"},
      {[&] { return kh.set_left_mode(11); }, "_api__keyframe_handle_set_left_mode(%, 1, 11)"},
      {[&] { return kh.get_right_mode(&i_out); }, "_api__keyframe_handle_get_right_mode(%, 1, &0)"},
      {[&] { return kh.set_right_mode(12); }, "_api__keyframe_handle_set_right_mode(%, 1, 12)"},
      {[&] { return kh.get_lock_mode(&i_out); }, "_api__keyframe_handle_get_lock_mode(%, 1, &0)"},
      {[&] { return kh.set_lock_mode(13); }, "_api__keyframe_handle_set_lock_mode(%, 1, 13)"},
  }, kf.get_id());
}

TEST_F(animation_test, the_keyframe_kind_follows_the_hosts_type_code) {
  // Each row pairs a host type code with the kind kind_of_type gives it. Several codes share kind
  // 6, and 18, 0 and -1 fall through to kind 0.
  const int table[][2] = {{13, 4}, {14, 6}, {19, 6}, {22, 6}, {15, 3}, {16, 2}, {17, 1}, {20, 5},
                          {21, 7}, {80, 8}, {101, 9}, {110, 10}, {116, 11}, {18, 0}, {0, 0}, {-1, 0}};
  for (const auto& row : table) EXPECT_EQ(KEYFRAME::kind_of_type(row[0]), row[1]) << row[0];
}

// The answer comes from the host, while the kind written depends on the channel's parameter: 1 for
// ratio and 2 for count.
TEST_F(animation_test, get_type_writes_the_kind_and_returns_the_hosts_answer) {
  KEYFRAME k;
  channel("ratio").create_keyframe(1, 0, k);
  int kind = -1;
  EXPECT_EQ(k.get_type(&kind), 1);
  EXPECT_EQ(kind, 1) << "a float parameter's keys";
  channel("count").create_keyframe(1, 0, k);
  k.get_type(&kind);
  EXPECT_EQ(kind, 2) << "an integer parameter's keys";
  KEYFRAME none;
  kind = -1;
  // An empty keyframe answers 0 but still writes kind 0 over the -1.
  EXPECT_EQ(none.get_type(&kind), 0);
  EXPECT_EQ(kind, 0);
}

TEST_F(animation_test, a_handle_record_names_the_keyframe_and_its_side) {
  KEYFRAME k;
  channel("ratio").create_keyframe(1, 0, k);
  KEYFRAME_HANDLE empty;
  // A default handle names no keyframe (-1) and side 0.
  EXPECT_EQ(empty.keyframe, -1);
  EXPECT_EQ(empty.side, 0);
  KEYFRAME_HANDLE h0, h1;
  EXPECT_TRUE(k.get_handle(h0));
  EXPECT_EQ(h0.keyframe, k.get_id());
  EXPECT_EQ(h0.side, 0);
  k.get_handle(h1, 1);
  EXPECT_EQ(h1.side, 1);
  // Only side 1 is set, so reading side 0 back as 0 shows that each side is stored apart.
  h1.set_left_angle(30);
  float angle0 = -1, angle1 = -1;
  h0.get_left_angle(&angle0);
  h1.get_left_angle(&angle1);
  EXPECT_EQ(angle0, 0.0f);
  EXPECT_EQ(angle1, 30.0f);
  KEYFRAME none;
  // With no keyframe, get_handle fails and resets the record's keyframe to -1, even though h0
  // named k before.
  EXPECT_FALSE(none.get_handle(h0));
  EXPECT_EQ(h0.keyframe, -1);
}

TEST_F(animation_test, keyframes_read_back_in_time_order) {
  CHANNEL c = channel("ratio");
  ASSERT_TRUE(c.valid());
  KEYFRAME a, b, d;
  // Keys are made out of order, at 2.0, 0.5 and 1.0, and read back as 0.5, 1.0, 2.0, so index 0 is
  // b.
  EXPECT_EQ(c.create_keyframe(2.0, 0.5f, a), 1);
  EXPECT_EQ(c.create_keyframe(0.5, 0.25f, b), 1);
  EXPECT_EQ(c.create_keyframe(1.0, 0.75f, d), 1);
  EXPECT_EQ(times(c), (std::vector<double>{0.5, 1.0, 2.0}));
  KEYFRAME first;
  c.get_keyframe(0, first);
  EXPECT_EQ(first.get_id(), b.get_id());
  float v = 0;
  first.float_get(&v);
  EXPECT_EQ(v, 0.25f);
  float lo = 0, hi = 0;
  // Min and max run over the values 0.5, 0.25 and 0.75, while start and end are the first and last
  // times.
  c.get_min(&lo);
  c.get_max(&hi);
  EXPECT_EQ(lo, 0.25f);
  EXPECT_EQ(hi, 0.75f);
  double start = 0, end = 0;
  c.get_start(&start);
  c.get_end(&end);
  EXPECT_EQ(start, 0.5);
  EXPECT_EQ(end, 2.0);

  d.set_name("peak");
  KEYFRAME found;
  EXPECT_EQ(c.search_keyframe("peak", found), 1);
  EXPECT_EQ(found.get_id(), d.get_id());
  // The same name is found from the animation level too.
  EXPECT_EQ(animation.search_keyframe("peak", found), 1);
  CHANNEL of_key;
  d.get_channel(of_key);
  EXPECT_EQ(of_key.get_id(), c.get_id());

  // Moving d from 1.0 to 3.0 re-sorts it to the end.
  d.set_time(3.0);
  EXPECT_EQ(times(c), (std::vector<double>{0.5, 2.0, 3.0}));
  // Deleting a invalidates its wrapper and drops the 2.0 key.
  EXPECT_EQ(c.delete_keyframe(a), 1);
  EXPECT_FALSE(a.valid());
  EXPECT_EQ(times(c), (std::vector<double>{0.5, 3.0}));
  EXPECT_EQ(c.clear(), 1);
  EXPECT_EQ(times(c), std::vector<double>{});
}

TEST_F(animation_test, keys_move_and_scale_within_a_time_range) {
  CHANNEL c = channel("ratio");
  KEYFRAME k;
  for (double t : {1.0, 2.0, 4.0}) c.create_keyframe(t, 0, k);
  // Keys inside 1.5 to 4.0 shift by 1.0, end included: 2 becomes 3 and 4 becomes 5, while 1 stays.
  c.move_keyframe(1.5, 4.0, 1.0);
  EXPECT_EQ(times(c), (std::vector<double>{1.0, 3.0, 5.0}));
  // Times between 0 and 10 scale about 1.0 by 2.0: 3 becomes 1 + 2 × 2 = 5, and 5 becomes 9.
  animation.scale_keyFrame(0, 10, 1.0, 2.0);
  EXPECT_EQ(times(c), (std::vector<double>{1.0, 5.0, 9.0}));
  double start = 0, end = 0;
  animation.get_start(&start);
  animation.get_end(&end);
  EXPECT_EQ(start, 1.0);
  EXPECT_EQ(end, 9.0);
}

TEST_F(animation_test, a_functions_channels_are_its_parameters_and_push_buttons) {
  CHANNEL c;
  // An unknown name answers 0 and leaves the channel invalid.
  EXPECT_EQ(animation.get_channel("nonsense", c), 0);
  EXPECT_FALSE(c.valid());
  EXPECT_EQ(animation.get_channel("ratio", c), 1);
  CHANNEL again;
  animation.get_channel("ratio", again);
  EXPECT_EQ(again.get_id(), c.get_id()) << "one channel per name";
  const char* name = nullptr;
  c.get_name(&name);
  EXPECT_STREQ(name, "ratio");
  CHANNEL by_index;
  animation.get_channel_id(0, by_index);
  EXPECT_EQ(by_index.get_id(), c.get_id());
}

TEST_F(animation_test, keyframe_values_of_each_kind_read_back) {
  POSITION p;
  CONTAINER box;
  box.get_by_object_id(container("$box"));
  // The position transformation of $box has its own animation, whose channel is named POSITION.
  p.get_from_container(box);
  p.create_animation();
  ANIMATION moves;
  p.get_animation(moves);
  CHANNEL c;
  ASSERT_EQ(moves.get_channel("POSITION", c), 1);
  KEYFRAME k;
  c.create_keyframe(1, 0, k);
  int kind = 0;
  k.get_type(&kind);
  // Keys of a position channel are kind 4 and are read and written with xyz_get and xyz_set.
  EXPECT_EQ(kind, 4);
  k.xyz_set(1, 2, 3);
  float x = 0, y = 0, z = 0;
  k.xyz_get(&x, &y, &z);
  // Weighting the components by 1, 10 and 100 checks in one comparison that each landed in its own
  // slot.
  EXPECT_EQ(x + y * 10 + z * 100, 321.0f);
  k.color_set(0.25f, 0.5f, 0.75f, 1);
  float r = 0, g = 0, b = 0, a = 0;
  k.color_get(&r, &g, &b, &a);
  EXPECT_EQ(b, 0.75f);
  // Integer and event values set on this kind-4 key read back too.
  k.int_set(7);
  int n = 0;
  k.int_get(&n);
  EXPECT_EQ(n, 7);
  k.event_set_direction(-1);
  k.event_get_direction(&n);
  EXPECT_EQ(n, -1);
}

TEST_F(animation_test, action_keys_press_their_push_button_when_the_director_plays_over_them) {
  // The host's test plug-in Probe logs the push buttons it sees; "ping" is button 1.
  FUNCTION pinged(function("$box", "Probe"));
  ANIMATION a;
  pinged.create_animation();
  pinged.get_animation(a);
  CHANNEL c;
  ASSERT_EQ(a.get_channel("ping", c), 1);
  int kind = 0;
  KEYFRAME forward, backward;
  // Two action keys, at 1.0 and 2.0, set below to play forwards and backwards.
  c.create_keyframe(1.0, 0, forward);
  c.create_keyframe(2.0, 0, backward);
  forward.get_type(&kind);
  EXPECT_EQ(kind, 8);
  // Direction is set through host command text addressed by the key's reference, and a leading 1
  // asks the host for an answer.
  send("0 " + ref(forward.get_id()) + "*DIRECTION SET NORMAL");
  send("0 " + ref(backward.get_id()) + "*DIRECTION SET REVERSE");
  EXPECT_EQ(send("1 " + ref(backward.get_id()) + "*DIRECTION GET").answer, "REVERSE");
  int direction = 0;
  backward.event_get_direction(&direction);
  // REVERSE reads back through the wrapper as direction -1.
  EXPECT_EQ(direction, -1);

  // The default director of the current scene, addressed by its host command path.
  const std::string director = "#" + std::to_string(h.current_scene) + "*STAGE*DIRECTOR*Default";
  send("0 " + director + "*EVENT ADD 3 STOP");
  // Reading the log here discards what setup wrote, so later reads hold only the lines from
  // playback.
  log();
  send("0 " + director + " START");
  // Playing forwards past 1.0 fires the forward key's button once.
  zelhost::stage_store::get().advance(1.5);
  EXPECT_EQ(log(), "probe: action 1\n") << "the forward key, played forwards";
  // Going on past the reverse key at 2.0 fires nothing while playing forwards.
  zelhost::stage_store::get().advance(2.0);
  EXPECT_EQ(log(), "") << "the backward key is passed playing forwards";
  // Playing backwards over 2.0 again fires the reverse key's button.
  send("0 " + director + " CONTINUE_REVERSE");
  zelhost::stage_store::get().advance(1.5);
  EXPECT_EQ(log(), "probe: action 1\n") << "the backward key, played backwards";
}

}  // namespace
}  // namespace sdk_test
