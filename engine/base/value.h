#pragma once
// The property-list value type: null, bool, int, double, string, vector or map.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
 public:
  enum class Type { Null, Bool, Int, Double, String, Vector, Map };

  Value() = default;
  Value(bool v) : type_(Type::Bool), int_(v ? 1 : 0) {}
  Value(int v) : type_(Type::Int), int_(v) {}
  Value(int64_t v) : type_(Type::Int), int_(v) {}
  Value(double v) : type_(Type::Double), double_(v) {}
  Value(float v) : type_(Type::Double), double_(v) {}
  Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
  Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
  Value(ValueVector v);
  Value(ValueMap v);
  Value(const Value& other);
  Value(Value&&) noexcept = default;
  Value& operator=(const Value& other);
  Value& operator=(Value&&) noexcept = default;
  ~Value();

  Type getType() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }

  // Conversions follow the usual plist reading: numbers parse from text, text prints numbers,
  // anything else gives 0 / false / "" / an empty container.
  bool asBool() const;
  int asInt() const;
  int64_t asInt64() const;
  float asFloat() const;
  double asDouble() const;
  std::string asString() const;
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  ValueVector& asValueVector();  // turns a non-vector into an empty vector first
  ValueMap& asValueMap();        // turns a non-map into an empty map first

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  Type type_ = Type::Null;
  int64_t int_ = 0;
  double double_ = 0.0;
  std::string string_;
  std::unique_ptr<ValueVector> vector_;
  std::unique_ptr<ValueMap> map_;
};

}  // namespace engine
