// Routing-element stand-in: routing elements with a global id, one input and one output, as the
// routing-element hop code walks them: from an element's input to the output that drives it
// (GNR_RE_OBJECT::get_driver) and from there to its element (GNR_RE_OBJECT::get_re_node).
//
// Building (tests and the design loader):
//   GNR_RE_NETLIST net;  GNR_RE_NODE* e = net.create_node (global id);
//   net.connect (driver element, driven element)   the driver's output drives the driven's input
//   net.find_node (global id) -> element | null
//   e->get_location_data ()->set_port (port type, offset)   where the element feeds its block
// An input nobody drives answers get_driver () null; an output answers get_driver () null.
// Elements live as long as their netlist; pointers stay valid while it grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>

class GNR_RE_NODE;

constexpr uint32_t GNR_RE_ILLEGAL_GLOBAL_ID = 0xFFFFFFFFu;

// Anything of the routing netlist: an element, its input or its output.
class GNR_RE_OBJECT {
 public:
  virtual ~GNR_RE_OBJECT() = default;
  // The object that drives this one (an input's driving output), or null.
  virtual GNR_RE_OBJECT* get_driver() const = 0;
  // The element this object belongs to (an element answers itself).
  virtual GNR_RE_NODE* get_re_node() const = 0;
};

class GNR_RE_OTERM : public GNR_RE_OBJECT {
 public:
  explicit GNR_RE_OTERM(GNR_RE_NODE* node) : m_node(node) {}
  GNR_RE_OBJECT* get_driver() const override { return nullptr; }
  GNR_RE_NODE* get_re_node() const override { return m_node; }

 private:
  GNR_RE_NODE* m_node;
};

class GNR_RE_ITERM : public GNR_RE_OBJECT {
 public:
  explicit GNR_RE_ITERM(GNR_RE_NODE* node) : m_node(node) {}
  GNR_RE_OBJECT* get_driver() const override { return m_driver; }
  GNR_RE_NODE* get_re_node() const override { return m_node; }
  void set_driver(GNR_RE_OTERM* driver) { m_driver = driver; }

 private:
  GNR_RE_NODE* m_node;
  GNR_RE_OTERM* m_driver = nullptr;
};

// Where an element lies in its block: the block port type it feeds and the port offset (which
// of the block's ports of that type). An element the design gives none has port type -1 and
// offset 0.
class GNR_RE_LOCATION_DATA {
 public:
  int32_t get_port_type() const { return m_port_type; }
  int32_t get_port_offset() const { return m_port_offset; }
  void set_port(int32_t port_type, int32_t port_offset) {
    m_port_type = port_type;
    m_port_offset = port_offset;
  }

 private:
  int32_t m_port_type = -1;
  int32_t m_port_offset = 0;
};

class GNR_RE_NODE : public GNR_RE_OBJECT {
 public:
  explicit GNR_RE_NODE(uint32_t global_id) : m_global_id(global_id), m_iterm(this), m_oterm(this) {}
  GNR_RE_NODE(const GNR_RE_NODE&) = delete;
  GNR_RE_NODE& operator=(const GNR_RE_NODE&) = delete;

  uint32_t get_global_id() const { return m_global_id; }
  GNR_RE_ITERM* get_single_iterm() { return &m_iterm; }
  const GNR_RE_ITERM* get_single_iterm() const { return &m_iterm; }
  GNR_RE_OTERM* get_oterm() { return &m_oterm; }
  // The element's location data.
  const GNR_RE_LOCATION_DATA* get_location_data() const { return &m_location; }
  GNR_RE_LOCATION_DATA* get_location_data() { return &m_location; }
  // An element has no driver of its own; its input has.
  GNR_RE_OBJECT* get_driver() const override { return nullptr; }
  GNR_RE_NODE* get_re_node() const override { return const_cast<GNR_RE_NODE*>(this); }

 private:
  uint32_t m_global_id;
  GNR_RE_ITERM m_iterm;
  GNR_RE_OTERM m_oterm;
  GNR_RE_LOCATION_DATA m_location;
};

class GNR_RE_NETLIST {
 public:
  // A new element; a global id already in use is an internal error.
  GNR_RE_NODE* create_node(uint32_t global_id);
  void connect(GNR_RE_NODE* driver, GNR_RE_NODE* driven);
  GNR_RE_NODE* find_node(uint32_t global_id) const;
  size_t size() const { return m_nodes.size(); }

 private:
  std::deque<GNR_RE_NODE> m_nodes;
  std::unordered_map<uint32_t, GNR_RE_NODE*> m_by_global_id;
};
