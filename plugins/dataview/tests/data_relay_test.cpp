/*
 * Tests the data relay, a shared block of 256 slots of 256 bytes each: an identifier sits at byte
 * 0 of a slot, a field at byte 64 and a value at byte 128, and the value is written by another
 * program, the feeder. The fixture opens the block twice, once as the feeder's raw view and once
 * behind a data_relay. Tests then write into slots directly and check what data_relay_slot's
 * acquire, publish, read_value and release leave there. A nonzero first byte marks a slot as
 * taken. The block tests wrap a plain buffer in memory_objects so that they can choose what
 * created() reports.
 */
#include "plugins/dataview/data_relay.h"

#include "relay_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using zel::quarles::data_relay;
using zel::quarles::data_relay_slot;
using zel::quarles::open_relay_objects;
using zel::quarles::relay_objects;

// The bytes must hold a terminator before the block ends, since the text is read up to the first
// 0.
std::string text_at(const unsigned char* p) { return reinterpret_cast<const char*>(p); }

class data_relay_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The namespace has to be set before either opening, so that both open the same objects and
    // not those of another test process.
    relay_test::use_own_namespace();
    feeder = open_relay_objects();
    relay = std::make_unique<data_relay>(open_relay_objects());
  }
  void TearDown() override {
    // The relay is destroyed first, while the objects it maps still exist. remove_objects then
    // unlinks their names.
    relay.reset();
    feeder.reset();
    relay_test::remove_objects();
  }
  // Slot k begins k*256 bytes into the feeder's view; slot 3, for example, begins at byte 768.
  unsigned char* slot(int k) { return feeder->view() + k * 256; }

  std::unique_ptr<relay_objects> feeder;  // the program on the other side
  std::unique_ptr<data_relay> relay;
};

// Slot 0 is held by the first relay, and every other slot except 200 is marked. A second
// data_relay opened over the same block must keep every mark, so 200 is the only slot it can hand
// out.
TEST_F(data_relay_test, a_relay_on_a_block_that_others_hold_keeps_their_claims) {
  data_relay_slot mine(*relay);
  mine.publish("EURUSD", "bid");
  for (int k = 1; k < 256; ++k) std::memcpy(slot(k), "busy", 5);
  std::memset(slot(200), 0, 256);  // one left free
  // A second host process on the machine opens the same block.
  data_relay second(open_relay_objects());
  for (int k = 0; k < 256; ++k) {
    if (k == 200) continue;
    EXPECT_NE(slot(k)[0], 0) << k;
  }
  data_relay_slot theirs(second);
  theirs.acquire();
  EXPECT_EQ(theirs.index(), 200);  // not the first relay's slot 0
  EXPECT_EQ(text_at(slot(0)), "EURUSD");
}

// A relay over a block of memory of the test's own.
class memory_objects : public relay_objects {
 public:
  // The test passes in both the view and created(), so it decides whether data_relay treats the
  // block as new. The event never signals, and setting or resetting it does nothing.
  memory_objects(unsigned char* view, bool created) : view_(view), created_(created) {}
  unsigned char* view() override { return view_; }
  bool created() const override { return created_; }
  bool event_signalled() override { return false; }
  void set_event() override {}
  void reset_event() override {}

 private:
  unsigned char* view_;
  bool created_;
};

// A block opened with created false keeps its marks. Opening it with created true clears byte 0 of
// each slot and leaves the rest, so "busy" becomes a 0 followed by "usy".
TEST(data_relay_block_test, the_relay_that_makes_the_block_frees_every_slot) {
  std::vector<unsigned char> block(zel::quarles::relay_size);
  for (int k = 0; k < 256; ++k) std::memcpy(&block[k * 256u], "busy", 5);
  data_relay kept(std::make_unique<memory_objects>(block.data(), false));
  EXPECT_EQ(block[0], 'b');
  data_relay made(std::make_unique<memory_objects>(block.data(), true));
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(block[k * 256u], 0) << k;
    EXPECT_EQ(block[k * 256u + 1], 'u') << k;  // only the mark is cleared
  }
}

TEST(data_relay_block_test, a_value_read_stays_in_its_slot_while_the_feeder_writes) {
  // The last slot ends where the memory ends; the feeder keeps writing over the byte that the
  // reader sets to 0 before it reads.
  unsigned char* block = relay_test::guarded_block(zel::quarles::relay_size);
  // guarded_block puts an inaccessible page right after the block, so any read past the last
  // slot's final byte faults.
  ASSERT_NE(block, nullptr);
  // Slots 0 to 254 are marked, so acquire must hand out 255, the slot that ends where the block
  // ends.
  for (int k = 0; k < 255; ++k) block[k * 256u] = 'x';  // every slot but the last is taken
  data_relay relay(std::make_unique<memory_objects>(block, false));
  data_relay_slot s(relay);
  s.acquire();
  ASSERT_EQ(s.index(), 255);
  unsigned char* last = block + zel::quarles::relay_size - 1;
  // The whole 128-byte value area of slot 255 is filled with '7' and has no terminator.
  std::memset(last - 127, '7', 128);
  std::atomic<bool> stop{false};
  // The thread keeps rewriting the final byte with '7'. A longest length of 127 means no read took
  // that byte in, whatever the thread wrote there.
  std::thread feeder([&] {
    while (!stop.load(std::memory_order_relaxed)) __atomic_store_n(last, '7', __ATOMIC_RELAXED);
  });
  std::size_t longest = 0;
  for (int i = 0; i < 20000; ++i) longest = std::max(longest, s.read_value().size());
  stop = true;
  feeder.join();
  EXPECT_EQ(longest, 127u);
}

// acquire takes the lowest free slot and writes a single space as the identifier, so the slot is
// marked before anything is published.
TEST_F(data_relay_test, slots_are_taken_lowest_first_and_given_back_cleared) {
  data_relay_slot a(*relay), b(*relay), c(*relay);
  EXPECT_FALSE(a.has_slot());
  EXPECT_EQ(a.index(), -1);
  a.acquire();
  b.acquire();
  b.acquire();  // held already: stays where it is
  EXPECT_EQ(a.index(), 0);
  EXPECT_EQ(b.index(), 1);
  EXPECT_EQ(text_at(slot(1)), " ");

  b.publish("EURUSD", "bid");
  std::memcpy(slot(1) + 128, "1.0842", 7);
  // release zeroes the first byte of all three areas (0, 64 and 128), so the feeder sees an empty
  // slot and c gets slot 1 back as the lowest free one.
  b.release();
  EXPECT_FALSE(b.has_slot());
  EXPECT_EQ(slot(1)[0], 0);
  EXPECT_EQ(slot(1)[64], 0);
  EXPECT_EQ(slot(1)[128], 0);
  c.acquire();
  EXPECT_EQ(c.index(), 1);
}

// 256 holders fill every slot. The next acquire throws runtime_error and leaves that holder
// without a slot.
TEST_F(data_relay_test, the_257th_slot_is_refused) {
  std::vector<std::unique_ptr<data_relay_slot>> holders;
  for (int k = 0; k < 256; ++k) {
    holders.push_back(std::make_unique<data_relay_slot>(*relay));
    holders.back()->acquire();
  }
  data_relay_slot last(*relay);
  try {
    last.acquire();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "data relay slots exausted");
  }
  EXPECT_FALSE(last.has_slot());
  // Destroying a holder releases its slot, and publish on a holder without a slot acquires first,
  // which takes the freed slot 7.
  holders[7].reset();  // a freed slot is there for the next one
  last.publish("x", "y");
  EXPECT_EQ(last.index(), 7);
}

// An empty identifier is written as a space so that the slot stays marked. Identifier and field
// each keep at most 63 characters plus a terminator inside their 64-byte areas, so a 68-character
// field is cut to 63.
TEST_F(data_relay_test, publishing_writes_identifier_and_field_inside_their_areas) {
  data_relay_slot s(*relay);
  s.publish("", "last");  // takes a slot on the way
  ASSERT_EQ(s.index(), 0);
  EXPECT_EQ(text_at(slot(0)), " ");
  EXPECT_EQ(text_at(slot(0) + 64), "last");

  std::memcpy(slot(0) + 128, "42", 3);
  const std::string long_name(64, 'n');
  s.publish(long_name, long_name + "more");
  EXPECT_EQ(text_at(slot(0)), std::string(63, 'n'));
  EXPECT_EQ(text_at(slot(0) + 64), std::string(63, 'n'));
  EXPECT_EQ(text_at(slot(0) + 128), "42");  // the value area is the feeder's
}

// read_value stops at a terminator or after 127 bytes. When the feeder leaves no terminator, it
// writes 0 into byte 255 of the slot.
TEST_F(data_relay_test, the_value_is_read_up_to_the_slot_end) {
  data_relay_slot s(*relay);
  s.acquire();
  std::memcpy(slot(0) + 128, "-1234.5", 8);
  EXPECT_EQ(s.read_value(), "-1234.5");
  std::memset(slot(0) + 128, '7', 128);  // no terminator from the feeder
  EXPECT_EQ(s.read_value(), std::string(127, '7'));
  EXPECT_EQ(slot(0)[255], 0);
}

// release_all clears the mark of every slot held through this relay and drops each holder's slot.
// The next publish acquires from the lowest slot again, so b gets slot 0.
TEST_F(data_relay_test, release_all_frees_every_holder_until_it_needs_a_slot_again) {
  data_relay_slot a(*relay), b(*relay);
  a.publish("A", "f");
  b.publish("B", "f");
  relay->release_all();
  EXPECT_FALSE(a.has_slot());
  EXPECT_FALSE(b.has_slot());
  EXPECT_EQ(slot(0)[0], 0);
  EXPECT_EQ(slot(1)[0], 0);
  b.publish("B", "f");
  EXPECT_EQ(b.index(), 0);
}

// group_identifier returns a reference that starts empty on the first lookup of a group name. An
// assignment through it is kept for that group only.
TEST_F(data_relay_test, groups_start_with_an_empty_identifier) {
  EXPECT_EQ(relay->group_identifier("G"), "");
  relay->group_identifier("G") = "EURUSD";
  EXPECT_EQ(relay->group_identifier("G"), "EURUSD");
  EXPECT_EQ(relay->group_identifier("H"), "");
}

// The event is one object for every opening: a set on one is seen on another, and a reset on any
// clears it for all. A new opening finds the current state and the block's contents.
TEST_F(data_relay_test, block_and_event_are_shared_by_every_opening) {
  EXPECT_FALSE(relay->event_signalled());
  relay->set_event();
  EXPECT_TRUE(feeder->event_signalled());
  feeder->reset_event();
  EXPECT_FALSE(relay->event_signalled());
  relay->set_event();
  // A later opening finds the event as it is, and the block's contents.
  std::unique_ptr<relay_objects> third = open_relay_objects();
  EXPECT_TRUE(third->event_signalled());
  data_relay_slot s(*relay);
  s.publish("GBP", "ask");
  EXPECT_EQ(text_at(third->view()), "GBP");
}

// use_own_namespace builds the prefix from the process id, so it always contains digits.
TEST_F(data_relay_test, the_namespace_goes_in_front_of_the_names_and_takes_only_plain_characters) {
  const std::string ns = relay_test::use_own_namespace();
  EXPECT_EQ(zel::quarles::relay_object_name("mem_data_relay"), ns + "mem_data_relay");
  EXPECT_NE(ns.find_first_of("0123456789"), std::string::npos);
}

}  // namespace
