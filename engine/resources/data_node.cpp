/*
 * Reads JSON through nlohmann::json behind typed, non-throwing getters. DataDocument::parse stores
 * the tree in a shared DocumentData, and root() hands out a DataNode holding a share of it, a raw
 * pointer into the tree and a path. child() and at() step down by building a new node with a
 * longer path, or log and return an invalid one. Later calls on an invalid node stay silent, so a
 * chain such as child(a).child(b).asInt() logs its first fault and no more.
 */
#include "engine/resources/data_node.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace cb {

namespace detail {
// Nodes keep raw pointers into json, so the tree must not change once parse has handed it out;
// after that it is held as const.
struct DocumentData {
  std::string name;
  nlohmann::json json;
  // Where its faults are written; the shared sink when null.
  LogBook* log = nullptr;
};
}  // namespace detail

namespace {

using Json = nlohmann::json;

// The header stores the pointer as void to keep the JSON type out of it. There is no null check
// here: callers test valid() first.
const Json& jsonOf(const void* node) { return *static_cast<const Json*>(node); }

const char* describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    // Signed and unsigned are separate types in the library but one to a reader of the log. A
    // literal 1.0 counts as fractional, so asInt refuses it.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a fractional number";
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: return "nothing";
  }
  return "an unknown value";
}

std::string expected(const char* what, const Json& found) {
  return std::string("expected ") + what + ", found " + describe(found);
}

std::string childPath(const std::string& parent, std::string_view field) {
  // A field of the root gets no leading dot: "enemies", and later "enemies[2].health".
  if (parent.empty()) return std::string(field);
  std::string p = parent;
  p += '.';
  p += field;
  return p;
}

std::string indexPath(const std::string& parent, std::size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

void logFault(const detail::DocumentData* doc, const std::string& path, std::string_view fault) {
  std::string line = "Resources: " + (doc ? doc->name : std::string("(no document)")) + ": " +
                     (path.empty() ? std::string("(root)") : path);
  line += ": ";
  line += fault;
  if (doc && doc->log) {
    doc->log->warning(line);
  } else {
    Log::warning(line);
  }
}

const std::string& emptyString() {
  // documentName returns a reference, so a node without a document needs a string that outlives
  // the call.
  static const std::string s;
  return s;
}

}  // namespace

const std::string& DataNode::documentName() const { return doc_ ? doc_->name : emptyString(); }

void DataNode::reportFault(std::string_view fault) const {
  logFault(doc_.get(), path_, fault);
}

// False for an invalid node too, so a null value and a missing field can be told apart.
bool DataNode::isNull() const { return valid() && jsonOf(node_).is_null(); }
bool DataNode::isArray() const { return valid() && jsonOf(node_).is_array(); }
bool DataNode::isObject() const { return valid() && jsonOf(node_).is_object(); }

std::size_t DataNode::size() const {
  if (!valid()) return 0;
  const Json& j = jsonOf(node_);
  // The library's own size() answers 1 for a string or number, hence the type test.
  return j.is_array() || j.is_object() ? j.size() : 0;
}

bool DataNode::has(std::string_view field) const {
  if (!valid()) return false;
  const Json& j = jsonOf(node_);
  return j.is_object() && j.find(field) != j.end();
}

DataNode DataNode::at(std::size_t index) const {
  if (!valid()) return {};
  const Json& j = jsonOf(node_);
  if (!j.is_array()) {
    reportFault(expected("an array", j));
    return {};
  }
  // Must come before j[index], which does no bounds check on a const array.
  if (index >= j.size()) {
    reportFault("index " + std::to_string(index) + " is out of range (" + std::to_string(j.size()) +
                " elements)");
    return {};
  }
  // The address stays good because the new node takes its own share of the document.
  return DataNode(doc_, &j[index], indexPath(path_, index));
}

DataNode DataNode::child(std::string_view field) const {
  if (!valid()) return {};
  const Json& j = jsonOf(node_);
  if (!j.is_object()) {
    reportFault(expected("an object", j) + " (looking for field " + std::string(field) + ")");
    return {};
  }
  auto it = j.find(field);
  if (it == j.end()) {
    // Names the absent field itself, where reportFault would name the object around it.
    logFault(doc_.get(), childPath(path_, field), "missing field");
    return {};
  }
  return DataNode(doc_, &*it, childPath(path_, field));
}

std::optional<int> DataNode::asInt() const {
  if (!valid()) return std::nullopt;
  const Json& j = jsonOf(node_);
  // Tested first because is_number_integer() is true for unsigned values as well. Read as int64,
  // 18446744073709551615 would wrap to -1 and pass the range check below.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      reportFault("integer out of range");
      return std::nullopt;
    }
    return static_cast<int>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
      reportFault("integer out of range");
      return std::nullopt;
    }
    return static_cast<int>(v);
  }
  reportFault(expected("an integer", j));
  return std::nullopt;
}

std::optional<float> DataNode::asFloat() const {
  if (!valid()) return std::nullopt;
  const Json& j = jsonOf(node_);
  // Integers are welcome here: 3 gives 3.0f.
  if (!j.is_number()) {
    reportFault(expected("a number", j));
    return std::nullopt;
  }
  const double v = j.get<double>();
  // Checked while still a double, since converting a value beyond float's range is undefined; 1e39
  // is refused here.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    reportFault("number out of range");
    return std::nullopt;
  }
  return static_cast<float>(v);
}

std::optional<bool> DataNode::asBool() const {
  if (!valid()) return std::nullopt;
  const Json& j = jsonOf(node_);
  if (!j.is_boolean()) {
    reportFault(expected("a boolean", j));
    return std::nullopt;
  }
  return j.get<bool>();
}

std::optional<std::string> DataNode::asString() const {
  if (!valid()) return std::nullopt;
  const Json& j = jsonOf(node_);
  if (!j.is_string()) {
    reportFault(expected("a string", j));
    return std::nullopt;
  }
  return j.get<std::string>();
}

std::optional<Vec3> DataNode::asVec3() const {
  if (!valid()) return std::nullopt;
  const Json& j = jsonOf(node_);
  if (!j.is_array() || j.size() != 3) {
    reportFault(j.is_array() ? "expected three numbers, found " + std::to_string(j.size()) + " elements"
                             : expected("an array of three numbers", j));
    return std::nullopt;
  }
  Vec3 v{0.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    // Checked here rather than through at(i).asFloat() so a bad element is one line, not two.
    const Json& e = j[i];
    if (!e.is_number()) {
      // Blames the element, such as "position[1]", rather than the whole array.
      logFault(doc_.get(), indexPath(path_, i), expected("a number", e));
      return std::nullopt;
    }
    const double d = e.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      logFault(doc_.get(), indexPath(path_, i), "number out of range");
      return std::nullopt;
    }
    v[static_cast<glm::length_t>(i)] = static_cast<float>(d);
  }
  return v;
}

std::optional<std::vector<std::string>> DataNode::asStringList() const {
  if (!valid()) return std::nullopt;
  const Json& j = jsonOf(node_);
  if (!j.is_array()) {
    reportFault(expected("an array of strings", j));
    return std::nullopt;
  }
  std::vector<std::string> out;
  out.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    // One wrong element rejects the whole list, while an empty array gives an empty list, not
    // std::nullopt.
    if (!j[i].is_string()) {
      logFault(doc_.get(), indexPath(path_, i), expected("a string", j[i]));
      return std::nullopt;
    }
    out.push_back(j[i].get<std::string>());
  }
  return out;
}

std::optional<DataDocument> DataDocument::parse(std::string name, std::string_view text, LogBook* log) {
  const auto error = [log](const std::string& line) {
    if (log) {
      log->error(line);
    } else {
      Log::error(line);
    }
  };
  try {
    Json json = Json::parse(text.begin(), text.end());
    auto data = std::make_shared<detail::DocumentData>();
    // Moved only once parsing and allocation have succeeded, because both handlers below still
    // print the name.
    data->name = std::move(name);
    data->json = std::move(json);
    data->log = log;
    return DataDocument(std::move(data));
  } catch (const Json::parse_error& e) {
    // what() starts with the library's own tag; the rest says where and why.
    std::string why = e.what();
    if (const auto close = why.find("] "); why.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
      why.erase(0, close + 2);
    }
    error("Resources: " + name + ": malformed JSON: " + why);
  } catch (const std::exception& e) {
    // Faults other than syntax arrive here, such as a number too large for a double, which the
    // library throws as out_of_range.
    error("Resources: " + name + ": could not be parsed: " + e.what());
  }
  return std::nullopt;
}

const std::string& DataDocument::name() const { return data_->name; }

// The node holds its own share of the data, so it may outlive this document.
DataNode DataDocument::root() const { return DataNode(data_, &data_->json, std::string()); }

}  // namespace cb
