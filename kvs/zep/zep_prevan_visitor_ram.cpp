// The Prevan RAM block (350). With `use_ram_liberty_models` on (the default) it is built from the
// block's physical-atom timing model: the data-out nodes of both ports, the write-enable
// registers, an input register per used input, a memory register per data bit, and the
// read-during-write and byte-enable edges; off, the shared EC RAM handler builds it from the
// device data.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "db_cut/db_cut.h"
#include "db_gnr_atom/gnr_atom.h"
#include "jov_cfg_ini/jov_cfg_ini.h"
#include "jov_msg/jov_msg.h"
#include "kvs_mdv/kvs_mdv.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_check.h"
#include "zep_osk_visitor.h"
#include "zep_prevan_visitor.h"

namespace {

constexpr DB_INPUT_PORT_TYPE IN(int32_t type) { return static_cast<DB_INPUT_PORT_TYPE>(type); }
constexpr DB_OUTPUT_PORT_TYPE OUT(int32_t type) { return static_cast<DB_OUTPUT_PORT_TYPE>(type); }
constexpr DB_BURIED_PORT_TYPE BUR(int32_t type) { return static_cast<DB_BURIED_PORT_TYPE>(type); }

constexpr DB_INPUT_PORT_TYPE ZEP_NO_EDGE_TYPE = DB_MAX_INPUT_PORT_TYPE;
constexpr uint32_t ZEP_FLAG_RAM = 0x20;
constexpr int32_t ZEP_PREVAN_FAMILY = 30;
constexpr int32_t ZEP_MEAB_ELEMENT = 260;
constexpr int32_t ZEP_MRAM_ELEMENT = 261;
constexpr GNR_RAM_FLAG_ENUM ZEP_RAM_FLAG_REGISTERED_OUTPUT = static_cast<GNR_RAM_FLAG_ENUM>(9);
constexpr GNR_RAM_FLAG_ENUM ZEP_RAM_FLAG_PORT_B_CLOCK1 = static_cast<GNR_RAM_FLAG_ENUM>(44);
// The operation modes, tested on port A in this order.
constexpr int32_t s_ec_modes[] = {1, 4, 3, 29};

constexpr ZEP_VISIT_OPENING s_ec_opening = {
    {{ZEP_GIVEN_ATOM, "gnr_node != 0"}, {ZEP_GIVEN_TERM, "ec_oterm != 0"}, {ZEP_GIVEN_NETLIST, "this->m_netlist != NULL"}},
    ZEP_BUILT_UNLESS_SHOULD_BUILD};

// Read at the first Prevan RAM visit and kept for the life of the process.
bool use_ram_liberty_models() {
  static const bool s_on = cfg_is_on("use_ram_liberty_models", true);
  return s_on;
}

bool in_set(int32_t value, std::initializer_list<int32_t> set) {
  for (int32_t v : set)
    if (v == value) return true;
  return false;
}

bool has_used_source(const GNR_ATOM_ITERM* iterm) { return zep_is_connected(iterm) && iterm->get_source() != nullptr; }

}  // namespace

void get_prevan_ec_input_dff_types(DB_INPUT_PORT_TYPE input_type, DB_BURIED_PORT_TYPE* buried_type,
                                   DB_OUTPUT_PORT_TYPE* observable_type) {
  zep_get_ec_input_dff_types(input_type, *buried_type, *observable_type);
}

// A register feeds every data-out node of a port: into its registers, or into its
// combinational nodes.
void ZEP_PREVAN_VISITOR::feed_prevan_ec_port(GNR_ATOM_NODE* atom, MDV_RAM* ram, RBQ_NODE* reg,
                                             DB_BURIED_PORT_TYPE buried, ZEP_EC_PORT_NODES& port) {
  if (port.registered) {
    create_buried_edge_into_register(atom, ram, reg, buried, port.out, port.out_reg);
  } else {
    create_buried_edge_into_comb(atom, ram, reg, buried, port.out, port.out_type);
  }
}

// A register feeds one data-out node of a port, the same way.
void ZEP_PREVAN_VISITOR::feed_prevan_ec_bit(GNR_ATOM_NODE* atom, MDV_RAM* ram, RBQ_NODE* reg,
                                            DB_BURIED_PORT_TYPE buried, ZEP_EC_PORT_NODES& port, int32_t bit) {
  if (bit < 0 || bit >= static_cast<int32_t>(port.out.size())) return;
  RBQ_NODE* node = port.out[static_cast<size_t>(bit)];
  if (node == nullptr) return;
  if (port.registered) {
    create_buried_to_buried_edge(atom, ram, reg, node, buried, port.out_reg, ZEP_NO_EDGE_TYPE);
  } else {
    create_buried_to_output_edge(atom, ram, reg, node, buried, port.out_type, ZEP_NO_EDGE_TYPE);
  }
}

void ZEP_PREVAN_VISITOR::visit_prevan_ec(GNR_ATOM_NODE* atom, GNR_ATOM_OTERM* original_oterm,
                                         RBQ_EDGE* original_visitor_wex_edge) {
  if (!use_ram_liberty_models()) {
    build_ec_ram(atom, original_oterm, original_visitor_wex_edge);
    return;
  }
  GNR_ATOM_OTERM* ec_oterm = original_oterm;
  check_visit_entry(atom, ec_oterm, s_ec_opening);
  const CUT_UTIL cut_util(ZEP_PREVAN_FAMILY, nullptr);
  if (should_build_node(m_netlist->get_rbq_node_from_oterm(ec_oterm), ec_oterm)) build_prevan_ec(atom, cut_util);
  if (original_visitor_wex_edge != nullptr) {
    RBQ_NODE* new_node = m_netlist->get_rbq_node_from_oterm(ec_oterm);
    ZEP_CHECK(new_node != NULL, "new_node != NULL");
    ZEP_CHECK(new_node->get_oterm() == ec_oterm, "new_node->get_oterm() == ec_oterm");
    wire_edge_from_source(original_visitor_wex_edge, new_node);
  }
}

void ZEP_PREVAN_VISITOR::build_prevan_ec(GNR_ATOM_NODE* atom, const CUT_UTIL& cut_util) {
  MDV_MAPPER mapper(atom);
  MDV_RAM ram(atom);
  if (atom->get_routing_element() != nullptr) {
    const int32_t element = atom->get_location_element();
    const char* kind = element == ZEP_MEAB_ELEMENT ? "MEAB " : element == ZEP_MRAM_ELEMENT ? "MRAM " : nullptr;
    if (kind == nullptr) ZEP_INTERNAL_ERROR("Expecting MEAB or MRAM, found neither");
    zep_debug("DLIB MODEL: %s%s %s", kind, atom->get_string_hpath().c_str(), mapper.generate_dlib_model_string().c_str());
  }

  // The data-out nodes of both ports and their output registers' controls.
  ZEP_EC_PORT_NODES a{{}, false, OUT(41), BUR(90), CUT_RAM_UTIL::get_data_width(atom, GNR_RAM_PORT_A)};
  ZEP_EC_PORT_NODES b{{}, false, DB_PORT_B_DATA_OUT, BUR(95), CUT_RAM_UTIL::get_data_width(atom, GNR_RAM_PORT_B)};
  a.registered = CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_A, ZEP_RAM_FLAG_REGISTERED_OUTPUT);
  b.registered = CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_B, ZEP_RAM_FLAG_REGISTERED_OUTPUT);
  for (ZEP_EC_PORT_NODES* port : {&a, &b}) {
    create_physical_output_nodes(atom, &ram, port->out_type, port->width, port->out_reg, port->registered, false,
                                 port->out);
    set_flags_on_nodes(port->out, ZEP_FLAG_RAM);
  }
  if (a.registered) create_ec_output_register_edges(atom, &ram, a.out, a.out_reg);
  if (!b.out.empty() && b.registered) create_ec_output_register_edges(atom, &ram, b.out, b.out_reg);

  int32_t mode = 0;
  for (int32_t m : s_ec_modes) {
    if (CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_A, static_cast<GNR_RAM_FLAG_ENUM>(m))) {
      mode = m;
      break;
    }
  }
  if (mode == 0) ZEP_INTERNAL_ERROR("Unknown RAM operation mode");

  // The write enables feed every data-out node of their port.
  if (mode != 1) {
    if (has_used_source(atom->get_input_term_by_type(DB_PORT_A_WRITE_ENABLE, 0))) {
      RBQ_NODE* reg = create_ec_input_register(atom, &ram, DB_PORT_A_WRITE_ENABLE, 0, BUR(86), OUT(117));
      feed_prevan_ec_port(atom, &ram, reg, BUR(86), a);
    }
    if (mode == 29 && has_used_source(atom->get_input_term_by_type(DB_PORT_B_WRITE_ENABLE, 0))) {
      RBQ_NODE* reg = create_ec_input_register(atom, &ram, DB_PORT_B_WRITE_ENABLE, 0, BUR(91), OUT(119));
      feed_prevan_ec_port(atom, &ram, reg, BUR(91), b);
    }
  }

  for (auto it = atom->begin_iterm(); it != atom->end_iterm(); ++it) {
    GNR_ATOM_ITERM* iterm = *it;
    if (!has_used_source(iterm)) continue;
    const int32_t t = iterm->get_any_usage_as();
    if ((t == 107 || t == 108) && cut_util.is_special_iterm_for_asm(iterm)) continue;
    // Write enables (built above), clocks, clock enables and clears.
    if (in_set(t, {88, 100, 92, 104, 33, 34, 365, 366, 39, 40, 367, 368, 37, 38, 373, 374})) continue;
    if (mode == 1 && in_set(t, {81, 171, 93, 108, 101, 172})) continue;
    if (mode == 4 && in_set(t, {93, 108, 101, 172})) continue;
    if (mode == 3 && in_set(t, {93, 172})) continue;
    DB_BURIED_PORT_TYPE buried = DB_MAX_BURIED_PORT_TYPE;
    DB_OUTPUT_PORT_TYPE observable = DB_MAX_OUTPUT_PORT_TYPE;
    get_prevan_ec_input_dff_types(IN(t), &buried, &observable);
    const int32_t i = iterm->get_index();
    RBQ_NODE* reg = create_ec_input_register(atom, &ram, IN(t), i, buried, observable);
    if (reg == nullptr) {
      const std::string text = zep_format("ERROR: Unknown EC input type %s", atom->get_iport_type_name(IN(t)));
      zep_debug("%s", text.c_str());
      ZEP_INTERNAL_ERROR(text.c_str());
    }
    switch (t) {
      case 107:
        create_physical_register_data_edge(atom, &ram, reg, IN(92), buried, 0);
        feed_prevan_ec_port(atom, &ram, reg, buried, a);
        break;
      case 108:
        create_physical_register_data_edge(atom, &ram, reg, IN(104), buried, 0);
        feed_prevan_ec_port(atom, &ram, reg, buried, b);
        break;
      case 101:
        feed_prevan_ec_port(atom, &ram, reg, buried, b);
        break;
      case 81:
      case 93: {
        const bool port_a = t == 81;
        ZEP_EC_PORT_NODES& port = port_a ? a : b;
        // Read during write: the data bit reaches its own data-out node.
        if (!m_skip_ram_edges) feed_prevan_ec_bit(atom, &ram, reg, buried, port, i);
        // The memory cell the data bit writes, clocked by its port's clock.
        GNR_ATOM_OTERM* observable_oterm = atom->get_output_term_by_type(OUT(port_a ? 127 : 128), i);
        ZEP_CHECK(observable_oterm != NULL, "observable_oterm != NULL");
        RBQ_NODE* mem_reg_node = get_or_create_reg_node_for_oterm(observable_oterm, nullptr);
        ZEP_CHECK(mem_reg_node != 0, "mem_reg_node != 0");
        mem_reg_node->set_flag(ZEP_FLAG_RAM);
        set_physical_micro_delays(&ram, mem_reg_node);
        const DB_BURIED_PORT_TYPE memory = BUR(port_a ? 102 : 103);
        create_buried_to_buried_edge(atom, &ram, reg, mem_reg_node, buried, memory, ZEP_NO_EDGE_TYPE);
        const bool clock1 = !port_a && CUT_RAM_UTIL::ram_mode_is(atom, GNR_RAM_PORT_B, ZEP_RAM_FLAG_PORT_B_CLOCK1);
        create_physical_port_clock_edge(atom, &ram, mem_reg_node, clock1 ? DB_CLOCK1 : DB_CLOCK0, memory, 0);
        break;
      }
      case 171:
      case 172: {
        if (m_skip_ram_edges) break;
        const bool port_a = t == 171;
        ZEP_EC_PORT_NODES& port = port_a ? a : b;
        const int32_t byte_enable_width =
            CUT_RAM_UTIL::get_byte_enable_mask_width(atom, port_a ? GNR_RAM_PORT_A : GNR_RAM_PORT_B);
        // A width of 0 would divide by zero: it fails the same check.
        const bool whole_bytes = byte_enable_width > 0 && port.width % byte_enable_width == 0;
        if (port_a) {
          ZEP_CHECK(whole_bytes, "port_a_data_width % byte_enable_width == 0");
        } else {
          ZEP_CHECK(whole_bytes, "port_b_data_width % byte_enable_width == 0");
        }
        // Byte enable i covers the data-out bits of byte i.
        const int32_t w = port.width / byte_enable_width;
        for (int32_t j = i * w; j < (i + 1) * w; ++j) feed_prevan_ec_bit(atom, &ram, reg, buried, port, j);
        break;
      }
      default:
        break;  // only its input register
    }
  }
}
