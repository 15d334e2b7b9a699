// The node and edge steps the generation-five IO and configuration builders are written in: one
// atom's nodes for its output terms, a register's timing (micro delays of its buried port type,
// derating off, and its clock-to-output delay on the node), and the atom's input edges at index 0
// unless given. Each step reports a missing node with the text it is given, at its caller's place.
#pragma once

#include <cstdint>
#include <source_location>

#include "db_gnr_atom/gnr_atom.h"
#include "zep_check.h"
#include "zep_recursive_visitor.h"

class ZEP_TORVEXV_BUILD_STEPS {
 public:
  ZEP_TORVEXV_BUILD_STEPS(ZEP_RECURSIVE_VISITOR& visitor, GNR_ATOM_NODE* atom) : m_v(visitor), m_atom(atom) {}

  GNR_ATOM_OTERM* oterm(int32_t type, int32_t index = 0) const {
    return m_atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  }
  GNR_ATOM_ITERM* iterm(int32_t type, int32_t index = 0) const {
    return m_atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), index);
  }
  // Used: the atom has the term, its connected flag is set and it has a source.
  static bool is_used(const GNR_ATOM_ITERM* term) {
    return term != nullptr && term->is_connected() && term->get_source() != nullptr;
  }
  // Has fanout: the term is there and has a first fanout input term.
  static bool has_fanout(const GNR_ATOM_OTERM* term) { return term != nullptr && term->get_first_fanout() != nullptr; }

  RBQ_NODE* comb(GNR_ATOM_OTERM* term, const char* null_text = "new_node != NULL",
                 std::source_location where = std::source_location::current()) const {
    RBQ_NODE* node = m_v.get_or_create_comb_node_for_oterm(term);
    zep_check_at(node != nullptr, null_text, where);
    return node;
  }
  RBQ_NODE* reg(GNR_ATOM_OTERM* term, const char* null_text = "new_node != NULL",
                std::source_location where = std::source_location::current()) const {
    RBQ_NODE* node = m_v.get_or_create_reg_node_for_oterm(term, nullptr);
    zep_check_at(node != nullptr, null_text, where);
    return node;
  }
  // Micro delays of the buried type; with an output type (not negative) also the register's
  // clock-to-output delay to it, for all indices.
  void register_timing(RBQ_NODE* node, int32_t buried_type, int32_t output_type = -1) const {
    const auto b = static_cast<DB_BURIED_PORT_TYPE>(buried_type);
    m_v.set_register_micro_delays(b, node, m_atom, false);
    if (output_type >= 0) {
      m_v.set_cell_delay_on_fanout_edges(node, b, static_cast<DB_OUTPUT_PORT_TYPE>(output_type), m_atom, -1);
    }
  }
  RBQ_EDGE* clock(RBQ_NODE* node, int32_t input, int32_t buried_type, int32_t index = 0) const {
    return m_v.create_clock_to_buried_edge(m_atom, node, in(input), bur(buried_type), index);
  }
  RBQ_EDGE* data(RBQ_NODE* node, int32_t input, int32_t buried_type, int32_t index = 0) const {
    return m_v.create_data_to_buried_edge(m_atom, node, in(input), bur(buried_type), index);
  }
  RBQ_EDGE* clear(RBQ_NODE* node, int32_t input, int32_t buried_type, int32_t index = 0) const {
    return m_v.create_clear_edge(m_atom, node, in(input), bur(buried_type), index);
  }
  RBQ_EDGE* data_out(RBQ_NODE* node, int32_t input, int32_t output_type, int32_t index = 0) const {
    return m_v.create_data_to_output_edge(m_atom, node, in(input), static_cast<DB_OUTPUT_PORT_TYPE>(output_type),
                                          index);
  }
  // Data edges from the inputs, in their order, into a register of the buried type.
  void data_each(RBQ_NODE* node, std::initializer_list<int32_t> inputs, int32_t buried_type) const {
    for (int32_t input : inputs) data(node, input, buried_type);
  }

  ZEP_RECURSIVE_VISITOR& visitor() const { return m_v; }
  GNR_ATOM_NODE* atom() const { return m_atom; }

  static constexpr DB_INPUT_PORT_TYPE in(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
  static constexpr DB_BURIED_PORT_TYPE bur(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

 private:
  ZEP_RECURSIVE_VISITOR& m_v;
  GNR_ATOM_NODE* m_atom;
};
