// Routing-element stand-in: building the routing netlist.
#include "db_gnr_re/db_gnr_re.h"

#include <cstdio>

#include "jov_msg/jov_msg.h"

GNR_RE_NODE* GNR_RE_NETLIST::create_node(uint32_t global_id) {
  if (global_id == GNR_RE_ILLEGAL_GLOBAL_ID || m_by_global_id.count(global_id)) {
    char text[96];
    std::snprintf(text, sizeof text, "GNR_RE_NETLIST::create_node: global id %u is illegal or in use",
                  static_cast<unsigned>(global_id));
    MSG_INTERNAL_ERROR::report(text, "GNR_RE", __FILE__, __LINE__);
  }
  // The element is built in place because it cannot be copied and its input and output point back
  // to it; growing the deque at its end does not move it, so the map can hold its address.
  GNR_RE_NODE* node = &m_nodes.emplace_back(global_id);
  m_by_global_id.emplace(global_id, node);
  return node;
}

void GNR_RE_NETLIST::connect(GNR_RE_NODE* driver, GNR_RE_NODE* driven) {
  if (!driver || !driven) MSG_INTERNAL_ERROR::report("GNR_RE_NETLIST::connect: element missing", "GNR_RE", __FILE__, __LINE__);
  // The link is kept only on the driven side: connecting again replaces the earlier driver, while
  // one output can drive several elements.
  driven->get_single_iterm()->set_driver(driver->get_oterm());
}

GNR_RE_NODE* GNR_RE_NETLIST::find_node(uint32_t global_id) const {
  auto it = m_by_global_id.find(global_id);
  return it == m_by_global_id.end() ? nullptr : it->second;
}
