// The PYM RAM block (atom type 32): with the atom's timing model it runs the shared RAM block
// steps with every node, register and arc taken from the model; an atom without a model is the
// Kaldo RAM.
#include "zep_kaldo_visitor.h"
#include "zep_pym_visitor.h"

namespace {

// The RAM block's parts from the atom's model, made once the block builds and deleted with the
// parts.
class ZEP_PYM_RAM_PARTS final : public ZEP_RAM_BLOCK_PARTS {
 public:
  explicit ZEP_PYM_RAM_PARTS(ZEP_PYM_VISITOR& visitor) : m_visitor(visitor) {}

  void open(GNR_ATOM_NODE* atom) override { m_model = ZEP_PYM_VISITOR::create_model(atom, nullptr); }
  void create_bus_nodes(GNR_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE output_type, uint32_t count,
                        DB_BURIED_PORT_TYPE buried_type, bool registered, ZEP_NODE_VECTOR& nodes) override {
    m_visitor.create_model_output_nodes(m_model.get(), atom, output_type, count, buried_type, registered, false, nodes,
                                        0);
  }
  void create_bus_register_inputs(GNR_ATOM_NODE* atom, ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE buried_type,
                                  DB_INPUT_PORT_TYPE clock_enable, DB_INPUT_PORT_TYPE clock,
                                  DB_INPUT_PORT_TYPE clear) override {
    m_visitor.add_register_input_arcs_from_model(m_model.get(), atom, nodes, buried_type, clock_enable, clock, clear);
  }
  // Built whether or not the enable's input is connected: the model's builder makes nothing
  // without an output term or without an enable and a clear.
  void create_core_clock_enable_register(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE clock,
                                         DB_INPUT_PORT_TYPE clock_enable, DB_BURIED_PORT_TYPE buried_type,
                                         DB_OUTPUT_PORT_TYPE output_type) override {
    m_visitor.create_output_register_from_model(m_model.get(), atom, clock, clock_enable, DB_MAX_INPUT_PORT_TYPE,
                                                buried_type, output_type);
  }
  RBQ_NODE* create_input_register(GNR_ATOM_NODE* atom, DB_INPUT_PORT_TYPE input_type, int32_t index,
                                  DB_BURIED_PORT_TYPE buried_type, DB_OUTPUT_PORT_TYPE observable_type) override {
    return m_visitor.create_observable_input_dffs_from_model(m_model.get(), atom, input_type, index, buried_type,
                                                             observable_type, 0);
  }
  void create_data_edge(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_INPUT_PORT_TYPE input_type,
                        DB_BURIED_PORT_TYPE buried_type) override {
    m_visitor.add_register_data_arc_from_model(m_model.get(), atom, reg, input_type, buried_type, 0);
  }
  void create_edges_to_registers(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_BURIED_PORT_TYPE buried_type,
                                 ZEP_NODE_VECTOR& nodes, DB_BURIED_PORT_TYPE bus_buried_type) override {
    m_visitor.add_register_to_register_arcs_from_model(m_model.get(), atom, reg, buried_type, nodes, bus_buried_type);
  }
  void create_edges_to_outputs(GNR_ATOM_NODE* atom, RBQ_NODE* reg, DB_BURIED_PORT_TYPE buried_type,
                               ZEP_NODE_VECTOR& nodes, DB_OUTPUT_PORT_TYPE output_type) override {
    m_visitor.add_buried_to_output_arcs_from_model(m_model.get(), atom, reg, buried_type, nodes, output_type);
  }

 private:
  ZEP_PYM_VISITOR& m_visitor;
  ZEP_PYM_MODEL m_model;
};

}  // namespace

void ZEP_PYM_VISITOR::visit_pym_ram(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm,
                                    RBQ_EDGE* original_visitor_wex_edge) {
  if (!has_model(gnr_node)) return build_kaldo_ram(gnr_node, original_oterm, original_visitor_wex_edge);
  ZEP_PYM_RAM_PARTS parts(*this);
  zep_run_ram_block(*this, ZEP_KALDO_FRAME(*this, gnr_node, original_oterm, original_visitor_wex_edge), ZEP_RAM_PYM,
                    parts);
}
