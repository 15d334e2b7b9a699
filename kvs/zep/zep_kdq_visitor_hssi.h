// The transceiver block body of the KDQ family's transceiver handlers (zep_kdq_visitor_hssi.cpp):
// one call builds the whole atom. A block derives from ZEP_HSSI_BLOCK and states how it differs:
// its port maps, its parameters, its clock outputs, its special inputs and how its register
// inputs are built. The PYM family's transceiver overrides add their boundary rules through the
// same hooks.
#pragma once

#include <cstdint>
#include <source_location>
#include <span>

#include "nrv_enum_type_sys.h"
#include "yop_wuh/wuh_interface.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

class RBQ_PLL_CLOCK_INFO;

// One driven input term with its map entry: port type, index, register type, clock type, result
// term and the node the result term already has (or null).
struct ZEP_HSSI_INPUT {
  GNR_ATOM_ITERM* iterm;
  DB_INPUT_PORT_TYPE u;
  int32_t i;
  DB_BURIED_PORT_TYPE b;
  DB_INPUT_PORT_TYPE ck;
  GNR_ATOM_OTERM* r;
  RBQ_NODE* existing;
};

// An enumerated parameter of an atom; one that the configuration interface does not answer is
// the internal error `missing` (null: not tested, it reads as 0).
template <typename E>
uint32_t zep_hssi_enum_parameter(const GNR_ATOM_NODE* atom, unsigned id, const char* missing) {
  NRV_ENUM_TYPE<E> holder;
  WUH_INTERFACE* wuh = wuh_current_interface();
  const bool found = wuh != nullptr && wuh->get_enum_data(atom, id, &holder);
  if (!found && missing != nullptr) ZEP_INTERNAL_ERROR(missing);
  return found ? holder.get_u32() : 0;
}

// The boundary rules of a family whose transceiver blocks face the rest of its design (the atom
// types 164 to 173 are the transceiver group): an asynchronous output gets its IO node and
// records only when it feeds an atom outside the group, else a combinational node; a plain
// output that is not one of the block's special outputs nor listed does so too (else it stays
// combinational); an asynchronous input is built only when driven from outside the group (unless
// the block builds them all); an input that the port map leaves out, not listed and driven from
// outside the group, gets the observable IO-port node "OBSERVABLE_<port name>_<index>" with the
// records (full builds) and a zero-delay data edge (buried type 144). Without rules every block
// builds as the KDQ handler.
struct ZEP_HSSI_BOUNDARY {
  std::span<const int32_t> special_outputs;
  std::span<const int32_t> plain_outputs_without_io_node;
  std::span<const int32_t> inputs_without_observable_node;
  bool async_inputs_tested;
  const char* report_file;  // the file the rules' own internal errors name
};

// The transceiver blocks a family may build with boundary rules.
enum ZEP_HSSI_BLOCK_KIND : uint8_t {
  ZEP_HSSI_KIND_TX_PCS,
  ZEP_HSSI_KIND_RX_PCS,
  ZEP_HSSI_KIND_TX_PMA,
  ZEP_HSSI_KIND_RX_PMA,
  ZEP_HSSI_KIND_CMU,
  ZEP_HSSI_KIND_PCIE_HIP,
};
// The block of the kind (the KDQ handler's body: build_hssi_tx_pcs, ...) run with the rules.
void zep_run_hssi_block(ZEP_HSSI_BLOCK_KIND kind, ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom,
                        GNR_ATOM_OTERM* original_oterm, RBQ_EDGE* waiting_edge, const ZEP_HSSI_BOUNDARY& boundary);

class ZEP_HSSI_BLOCK {
 public:
  // `hand_over_format` is the internal error (formatted with the visited term's port-type name
  // and index) when the visited term has no node at the hand-over.
  ZEP_HSSI_BLOCK(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                 RBQ_EDGE* waiting_edge, const char* hand_over_format);
  virtual ~ZEP_HSSI_BLOCK();

  // Entry checks, the build question (should_build_node of the visited term's node, no term),
  // parameters, output terms, input terms, hand-over.
  void run();
  // The boundary rules the block builds with (none: the KDQ behaviour); not owned.
  void set_boundary(const ZEP_HSSI_BOUNDARY* boundary) { m_boundary = boundary; }

 protected:
  // The three entry checks (atom, visited term, timing netlist).
  virtual void check_entry();
  // The build of a block that needs one: its parameters, then its terms.
  virtual void build_block();
  // Every connected output term by the output map, then every driven input term by the input map.
  void build_terms();
  // The block's parameters, read in its order before any term is built.
  virtual void read_parameters() {}
  virtual void output_map(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck) = 0;
  // No result term: the input is not modelled. The default models no input.
  virtual void input_map(GNR_ATOM_ITERM*, DB_BURIED_PORT_TYPE& b, DB_INPUT_PORT_TYPE& ck, GNR_ATOM_OTERM*& r) {
    b = DB_MAX_BURIED_PORT_TYPE;
    ck = DB_MAX_INPUT_PORT_TYPE;
    r = nullptr;
  }
  // Blocks that build output terms only.
  virtual bool builds_inputs() const { return true; }

  // Outputs. A registered output: register node, micro delays (output_micro_type), the cell
  // delay on its fanout edges, its clock edge (clock_registered_output). A plain output: a
  // combinational node unless the block makes it a clock output. An asynchronous output: the
  // IO-port node with its two records.
  virtual void registered_output(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck);
  virtual DB_BURIED_PORT_TYPE output_micro_type(DB_BURIED_PORT_TYPE, DB_INPUT_PORT_TYPE) const {
    return static_cast<DB_BURIED_PORT_TYPE>(28);
  }
  virtual void clock_registered_output(RBQ_NODE* node, DB_BURIED_PORT_TYPE b, DB_INPUT_PORT_TYPE ck);
  virtual void plain_output(GNR_ATOM_OTERM* oterm);
  virtual void async_output(GNR_ATOM_OTERM* oterm);
  // The node of a plain output: combinational, or the IO node with its records where the
  // boundary rules make the output a boundary of the group.
  RBQ_NODE* plain_output_node(GNR_ATOM_OTERM* oterm);

  // Inputs. special_input runs before the map is asked (true: handled); mapped_special_input
  // after it, with the entry; then asynchronous inputs (an IO-port node on the result term with
  // two records, the edge form, and a zero-delay data edge) and register inputs.
  virtual bool special_input(GNR_ATOM_ITERM*) { return false; }
  virtual bool mapped_special_input(const ZEP_HSSI_INPUT&) { return false; }
  virtual void async_input(const ZEP_HSSI_INPUT& input);
  virtual const char* async_input_text() const { return "input_node != NULL"; }
  virtual void register_input(const ZEP_HSSI_INPUT& input) = 0;
  // The delay value of asynchronous record k (of the kinds 3 and 4).
  virtual int32_t async_record_value(size_t k) const;

  // The hand-over of the waiting edge: the visited term's node must exist and stand for it.
  virtual void hand_over();

  // Helpers of the blocks.
  ZEP_RECURSIVE_VISITOR& visitor() const { return m_visitor; }
  GNR_ATOM_NODE* atom() const { return m_atom; }
  RBQ_NODE* node_of(const GNR_ATOM_OTERM* oterm) const;
  // The node an edge holds as its source; none without an edge or a source.
  RBQ_NODE* source_node_of(const RBQ_EDGE* edge) const;
  // The output term that drives the atom's input (type, index); none without the term or source.
  GNR_ATOM_OTERM* source_of_input(DB_INPUT_PORT_TYPE type, int32_t index) const;
  // The two auto-constraint records of an asynchronous node (kinds 3 and 4, async_record_value),
  // keyed by the atom's id; `as_edge`: the edge form on the node. An update-only run replaces
  // the records of an earlier run.
  void add_async_records(RBQ_NODE* node, bool as_edge);
  // Clock records (atom id, duty cycle 50/100): a zero factor is an internal error.
  void give_clock(RBQ_NODE* node, RBQ_PLL_CLOCK_INFO& info) const;
  void give_linked_clock(RBQ_NODE* node, GNR_ATOM_OTERM* source, int32_t multiply, int32_t divide,
                         uint8_t flag) const;
  // A clock derived from the clock over `edge` (nothing without the edge).
  void give_forwarded_clock(RBQ_NODE* node, RBQ_EDGE* edge, int32_t multiply, uint8_t flag) const;

  // Parameters of the atom; a parameter the configuration interface does not answer is the
  // internal error `missing` (null: not tested, it reads as 0 or false).
  template <typename E>
  uint32_t enum_parameter(unsigned id, const char* missing) const {
    return zep_hssi_enum_parameter<E>(m_atom, id, missing);
  }
  bool bool_parameter(unsigned id, const char* missing) const;
  uint32_t uint_parameter(unsigned id, const char* missing) const;
  int32_t int_parameter(unsigned id, const char* missing) const;

 private:
  void build_output(GNR_ATOM_OTERM* oterm);
  void build_input(GNR_ATOM_ITERM* iterm);
  // An input the port map leaves out: nothing, or the boundary rules' observable node.
  void unmapped_input(GNR_ATOM_ITERM* iterm);
  void check_rule(bool condition, const char* text,
                  std::source_location where = std::source_location::current()) const;

  ZEP_RECURSIVE_VISITOR& m_visitor;
  GNR_ATOM_NODE* m_atom;
  GNR_ATOM_OTERM* m_oterm;
  RBQ_EDGE* m_edge;
  const char* m_hand_over_format;
  const ZEP_HSSI_BOUNDARY* m_boundary = nullptr;
};
