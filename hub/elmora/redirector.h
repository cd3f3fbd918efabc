#pragma once
// One hub instance: the host side of zel_redirector, the field registry and its dispatcher
// protocol, the request interpreter, request and result chunks, and the namespace through which
// a list plug-in reaches the fields of a hub in one of its rows.
#include "control/list_field_interfaces.h"
#include "hub/elmora/request_chunks.h"
#include "hub/elmora/result_chunks.h"
#include "hub/elmora/zel_redirector.h"

#include "control/messages.h"
#include "sdk/function.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace elmora {

// The namespace of a hub's fields as a list plug-in above the hub sees it.
class object_namespace : public row_element, private boost::noncopyable {};

class redirector : public zel_redirector, public object_namespace {
 public:
  // data: the hub's instance data block. Binds the hub's container and registers the hub with
  // an enclosing list plug-in when there is one.
  redirector(void* data, const CONTAINER& own_container);
  ~redirector() override;

  // ---- the control plug-ins' protocol ----
  // Handles the messages of the control plug-ins' protocol; false for any other message.
  bool handle_protocol_message(int message, zel_word data, zel_word reply);
  std::int32_t create_entry(const char* descriptor, const char* on_change_command,
                            std::int32_t container_id, const boost::any* function,
                            const char* extra_text, bool outer);
  void free_entry(std::int32_t entry_id);
  void bind_list_field(bind_list_field_record& record);
  // Keeps the name and passes it on to the enclosing list plug-in.
  void store_result(std::int32_t container_id, const std::string& text) override;

  // ---- parameters ----
  void read_entries();      // `entries` into the static entries
  void read_map();          // `map` into the remap table
  void read_remap();        // `remap` into the remap flag
  void read_description();  // `description` into the instance

  // ---- requests ----
  // A change of `in`: the registration sweep the first time, then the request (or its chunk),
  // then the queued commands.
  void handle_in();
  // Runs a request, publishes its result and adds its error to `errors`.
  void run(const std::string& request, std::string& errors);
  // Interprets a request; the flag tells whether the result is an answer.
  bool interpret(const std::string& request, std::string& result, std::string& error);
  // The same, a listing given in the pieces the hub keeps it in when `listing` is given (the
  // result is then left empty and `listed` set).
  bool interpret(const std::string& request, std::string& result, std::string& error,
                 text_pieces* listing, bool& listed);
  // Queues a command text (message 200608160) to run after the request being handled.
  void queue_command(const std::string& command);
  // Publishes the next pending result piece (push button get_next_result_chunk).
  void next_result_chunk();

  // ---- the namespace of the hub's fields, for a list plug-in above it ----
  // Sets every live entry under the key; the result is dropped.
  void set_value(const std::string& key, const std::string& value, std::string& error) override;
  // The last live entry's answer; no_such_field_value when the key has none.
  std::string get_value(const std::string& key) override;
  // The keys of the live entries in key order, one per entry.
  std::vector<std::string> field_names() override;
  // A "field" element with the key and the first live entry's type, min, max, charlimit and
  // description; nothing for a key without a live entry.
  void describe_field(std::ostream& out, const std::string& key) override;
  // Interprets a request without publishing anything or running queued commands.
  std::string run_request(const std::string& request, std::string& error) override;
  std::string description() override { return description_; }
  // Makes the hub's container inactive (true) or active.
  void set_hidden(bool hidden) override;

  // A hub on this container or below it goes: the plug-ins registered with it (and those it had
  // taken over itself) register again at this hub's next request, when the other one has gone
  // and their walk finds the hubs that govern them now.
  void adopt_controls_of(const redirector& leaving);
  // The hub's namespace prefix, as the control plug-ins read it.
  std::string name_space() const;

  void* data() const { return data_; }
  // The hub's own function instance, found by its data block; not valid when the host lists
  // none with this block.
  FUNCTION own_function();

  // Entry points of this hub now running, and whether the hub was cleaned up meanwhile: a
  // request may delete the hub's own container through the host, and the hub must outlive the
  // calls that are still working in it.
  int busy = 0;
  bool doomed = false;

 private:
  enum class handler { on, with };

  void register_with_list();
  void sweep();
  // Makes a control plug-in register its fields again (its field_id set to its own value).
  void register_again(const FUNCTION& control, const std::string& container_reference);
  // The plug-ins taken over from hubs that went, each made to register again once.
  void register_adopted();
  void prefetch_named_field(const char* in) const;
  void execute_on_command(std::string_view rest, std::string& result, std::string& error);
  void dispatch(const std::string& key, const std::string& command, handler kind,
                std::string& result, std::string& error);
  // Applies the handler to the static and then the live entries under a key, as they were when
  // it started; entries freed meanwhile are skipped. False when the key had none.
  bool apply(const std::string& key, const std::string& command, handler kind,
             std::string& result, std::string& error, bool statics = true);
  void apply_on(const std::string& key, const property& entry, const entry_digest& digest,
                const std::string& command, std::string& result, std::string& error);
  void apply_with(const property& entry, const std::string& command, std::string& result,
                  std::string& error);
  void focus(const std::string& key);
  std::string hit(const std::string& rest, std::string& error);
  void with(std::string_view rest, std::string& result, std::string& error);
  void publish(const std::string& result);
  void publish(const text_pieces& result);
  void write_result(const std::string& piece, int left);
  void write_error(const std::string& error);

  void* data_;
  bool sweep_done_ = false;
  FUNCTION parent_list_function_;
  FUNCTION own_function_;
  std::string description_;
  request_assembler request_buffers_;
  register_sublist_record list_registration_;
  result_queue pending_results_;
  // Storage for the answer and its current piece, kept from request to request.
  std::string answer_;
  std::string piece_;
  bool answer_lent_ = false;
  bool piece_lent_ = false;
  // The slices of a LIST answer, kept from request to request.
  text_pieces listing_;
  bool listing_lent_ = false;
  // The storage of a result's piece and of the slices of the listing grows with the listing as
  // fields are registered, so that the first LIST after a scene is set up takes no fresh pages
  // and no large block from the allocator (after a scene's set-up that one allocation sorts
  // every block the set-up freed, and costs more than the listing itself).
  void grow_listing_storage();
  std::deque<std::string> queued_commands_;
  // Plug-ins of hubs that went, by object id: their FUNCTION or GEOMETRY handle and their
  // container, to register again.
  struct adopted_plugin {
    boost::any handle;
    std::int32_t container_id = -1;
  };
  std::map<int, adopted_plugin> adopted_;
  bool with_succeeded_ = false;
  // While a field command sets a value through the host: what the control plug-in refused.
  int setting_values_ = 0;
  std::string refusal_;
};

}  // namespace elmora
