// Helpers of the register-slot suites: a small installed design (a register atom, a logic cell
// with one input that can take a register, a block with buried registers, routing elements with
// and without a register capacity) and a timing netlist built by hand over it, node by node, as
// a finished build would leave it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "db_gnr_atom/gnr_atom.h"
#include "fx_design/fx_design.h"
#include "jov_mem/jov_mem.h"
#include "kvs_rbq/rbq_netlist.h"
#include "visitor_test_support.h"
#include "zep_zolp_vm_visitor_export.h"

// Atom 1 is a register atom (its DB_REG_OUT output 10 is a flip-flop), atom 7 a logic cell whose
// input 3.2 takes one register and 3.0 none, atom 9 a block that is neither (a RAM, say).
// Routing elements 900, 4 and 71 take a register, 901 none; only 900 has a text of its own.
inline const char* const kZolpDesign =
    "family 41\n"
    "name in 3 datad\n"
    "name out 3 combout\n"
    "name out 10 regout\n"
    "atomtype 100 in 7 out 3 10 kind reg\n"
    "atomtype 101 in 3 out 10 kind lcell\n"
    "atomtype 102 in 3 out 3\n"
    "atom 1 100 top|ff\n"
    "  in 7 0\n"
    "  out 10 0\n"
    "  out 3 0\n"
    "atom 7 101 top|lut\n"
    "  in 3 0 <- 1.3.0\n"
    "  in 3 2 <- 1.10.0\n"
    "  fact zolp_capacity 3 2 1\n"
    "  out 10 0\n"
    "atom 9 102 top|ram\n"
    "  in 3 0 <- 7.10.0\n"
    "  out 3 0\n"
    "re_capacity 900 1\n"
    "re_capacity 901 0\n"
    "re_capacity 4 1\n"
    "re_capacity 71 1\n"
    "re_name 900 R900\n";

class ZOLP_HOST {
 public:
  explicit ZOLP_HOST(const std::string& extra = "") {
    std::string error;
    auto design = fx_load_text((std::string(kZolpDesign) + extra).c_str(), "zolp.fx", &error);
    EXPECT_TRUE(design) << error;
    if (!design) design = std::make_unique<FX_DESIGN>();
    m_design = fx_install_design(std::move(design));
  }
  ~ZOLP_HOST() { fx_install_design(nullptr); }
  ZOLP_HOST(const ZOLP_HOST&) = delete;
  ZOLP_HOST& operator=(const ZOLP_HOST&) = delete;

  FX_DESIGN& design() { return *m_design; }
  RBQ_NETLIST& netlist() { return m_netlist; }
  GNR_ATOM_NODE* atom(uint32_t id) { return m_design->netlist().get_atom(id); }
  GNR_ATOM_ITERM* iterm(uint32_t id, int32_t type, int index) {
    return atom(id)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), index);
  }
  GNR_ATOM_OTERM* oterm(uint32_t id, int32_t type, int index) {
    return atom(id)->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  }

  // Nodes of terms, in their atom's cell; a register node when `reg`.
  RBQ_NODE* onode(uint32_t id, int32_t type, int index, bool reg = false) {
    RBQ_NODE* node = m_netlist.create_node(reg ? RBQ_REG_NODE : RBQ_COMB_NODE,
                                           MEM_NEW("ZEP", STA_OPIN_NODE_INFO, oterm(id, type, index)));
    m_netlist.register_node_with_atom(node, atom(id));
    return node;
  }
  RBQ_NODE* inode(uint32_t id, int32_t type, int index) {
    RBQ_NODE* node =
        m_netlist.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_IPIN_NODE_INFO, iterm(id, type, index)));
    m_netlist.register_node_with_atom(node, atom(id));
    m_inodes.push_back(node);
    return node;
  }
  // A named node of no term, in the atom's cell (none for atom 0).
  RBQ_NODE* named(uint32_t id, const char* name, bool reg) {
    RBQ_NODE* node = m_netlist.create_node(reg ? RBQ_REG_NODE : RBQ_COMB_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    if (id) m_netlist.register_node_with_atom(node, atom(id));
    node->create_synthesized_name_from_path(nullptr, name);
    return node;
  }
  // A routing element's node, outside every cell.
  RBQ_NODE* re_node(uint32_t gid, const char* name = "re") {
    RBQ_NODE* node = named(0, name, false);
    m_netlist.register_node_with_re_gid(node, gid);
    return node;
  }
  RBQ_EDGE* connect(RBQ_NODE* src, RBQ_NODE* dst) {
    RBQ_EDGE* e = m_netlist.create_edge(9662);
    e->set_src_node_id(src->get_id());
    e->set_dst_node_id(dst->get_id());
    src->get_fanout_edges().add(e);
    dst->get_fanin_edges().add(e);
    return e;
  }

  // Hands the manager this design's atom table and the input-term table of the nodes made by
  // inode, as a Zolp build does when it ends.
  void publish() {
    std::vector<GNR_ATOM_NODE*> atoms;
    for (auto it = m_design->netlist().begin_node_list(); it != m_design->netlist().end_node_list(); ++it) {
      if (!*it) continue;
      if (atoms.size() <= (*it)->get_id()) atoms.resize((*it)->get_id() + 1, nullptr);
      atoms[(*it)->get_id()] = *it;
    }
    NRV_HASH_LITE<GNR_ATOM_ITERM*, int> iterms;
    for (RBQ_NODE* node : m_inodes) iterms.insert(node->get_iterm(), static_cast<int>(node->get_id()));
    ZEP_ZOLP_REG_INFO_MGR::get_mgr()->set_atom_id_to_gnr_atom_hash(atoms);
    ZEP_ZOLP_REG_INFO_MGR::get_mgr()->set_iterm_to_rbq_node_id_hash(iterms);
  }

 private:
  FX_DESIGN* m_design = nullptr;
  RBQ_NETLIST m_netlist;
  std::vector<RBQ_NODE*> m_inodes;
};

// A slot whose type word (the first field of the exported layout) holds `type`, as a slot made
// by another library may.
inline ZEP_ZOLP_SLOT zolp_slot_of_type(int32_t type) {
  ZEP_ZOLP_SLOT slot;
  std::memcpy(static_cast<void*>(&slot), &type, sizeof type);
  return slot;
}

inline std::string zolp_text(const ZEP_ZOLP_SLOT::STRING& s) { return std::string(s.data(), s.size()); }
