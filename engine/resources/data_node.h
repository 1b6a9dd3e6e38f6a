#pragma once
// A read-only view of a parsed data file. Game code reads its data through these two types
// and never sees the JSON library: every getter answers std::nullopt on a missing or wrongly
// typed field, after writing exactly one log line that names the file, the field path
// (e.g. "enemies[2].health") and the fault. Nothing here throws.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace cb {

class LogBook;

namespace detail {
struct DocumentData;
}

class DataNode {
 public:
  // An invalid node: every query on it is silent and empty, because the fault that made
  // it was already logged once.
  DataNode() = default;

  bool valid() const { return node_ != nullptr; }
  // Field path from the document's root, e.g. "enemies[2].health"; empty for the root.
  const std::string& path() const { return path_; }
  // The file this node came from, e.g. "LevelDetails/Level7.json".
  const std::string& documentName() const;

  bool isNull() const;
  bool isArray() const;
  bool isObject() const;
  // Elements of an array, fields of an object, otherwise 0.
  std::size_t size() const;
  // True when this is an object holding the field (even as null). Never logs.
  bool has(std::string_view field) const;

  // Log when this is not an array / not an object, or the index or field is missing.
  DataNode at(std::size_t index) const;
  DataNode child(std::string_view field) const;

  // The node's own value.
  std::optional<int> asInt() const;
  std::optional<float> asFloat() const;
  std::optional<bool> asBool() const;
  std::optional<std::string> asString() const;
  std::optional<Vec3> asVec3() const;  // an array of exactly three numbers
  std::optional<std::vector<std::string>> asStringList() const;

  // A field's value: child(field).asX().
  std::optional<int> getInt(std::string_view field) const { return child(field).asInt(); }
  std::optional<float> getFloat(std::string_view field) const { return child(field).asFloat(); }
  std::optional<bool> getBool(std::string_view field) const { return child(field).asBool(); }
  std::optional<std::string> getString(std::string_view field) const { return child(field).asString(); }
  std::optional<Vec3> getVec3(std::string_view field) const { return child(field).asVec3(); }
  std::optional<std::vector<std::string>> getStringList(std::string_view field) const {
    return child(field).asStringList();
  }

  // Logs one fault about this node (file and path are added). Loaders use it for rules of
  // their own, such as an unknown enemy kind, so every data fault reads the same way.
  void reportFault(std::string_view fault) const;

 private:
  friend class DataDocument;
  DataNode(std::shared_ptr<const detail::DocumentData> doc, const void* node, std::string path)
      : doc_(std::move(doc)), node_(node), path_(std::move(path)) {}

  // Keeps the whole parsed file alive for as long as any view of it exists.
  std::shared_ptr<const detail::DocumentData> doc_;
  const void* node_ = nullptr;
  std::string path_;
};

class DataDocument {
 public:
  // Parses text as a document called name. Malformed text gives std::nullopt and one log
  // line naming the document and where parsing failed. Its lines go to `log` (an engine's
  // book, which must outlive the document), or to the shared sink without one.
  static std::optional<DataDocument> parse(std::string name, std::string_view text, LogBook* log = nullptr);

  const std::string& name() const;
  DataNode root() const;

 private:
  explicit DataDocument(std::shared_ptr<const detail::DocumentData> data) : data_(std::move(data)) {}
  std::shared_ptr<const detail::DocumentData> data_;
};

}  // namespace cb
