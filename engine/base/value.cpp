/*
 * Copies, converts and compares values whose type tag says which storage field counts. Bools are
 * kept as 0 or 1 in int_, while vectors and maps live on the heap and are copied in depth. asInt()
 * and asFloat() narrow what asInt64() and asDouble() return. The const container accessors leave
 * the value unchanged; the non-const ones replace a value of another type.
 */
#include "engine/base/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

Value::Value(ValueVector v)
    : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(v))) {}

Value::Value(ValueMap v) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other)
    : type_(other.type_), int_(other.int_), double_(other.double_), string_(other.string_) {
  if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
  if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copying first lets a value be assigned from an element of its own container, and leaves the
    // target as it was if the copy throws.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value::~Value() = default;

bool Value::asBool() const {
  switch (type_) {
    case Type::Bool:
    case Type::Int:
      return int_ != 0;
    case Type::Double:
      return double_ != 0.0;
    case Type::String:
      // The match is exact: "no" and "0.0" are true.
      return !(string_.empty() || string_ == "0" || string_ == "false" || string_ == "NO");
    default:
      return false;
  }
}

int Value::asInt() const {
  return static_cast<int>(asInt64());
}

int64_t Value::asInt64() const {
  switch (type_) {
    case Type::Bool:
    case Type::Int:
      return int_;
    case Type::Double:
      // Cuts toward zero, so -2.7 gives -2; infinity and NaN give 0.
      return std::isfinite(double_) ? static_cast<int64_t>(double_) : 0;
    case Type::String:
      // Reads the leading number and ignores the rest: "12px" gives 12, "3.9" gives 3 and "abc"
      // gives 0.
      return std::strtoll(string_.c_str(), nullptr, 10);
    default:
      return 0;
  }
}

float Value::asFloat() const {
  return static_cast<float>(asDouble());
}

double Value::asDouble() const {
  switch (type_) {
    case Type::Bool:
    case Type::Int:
      return static_cast<double>(int_);
    case Type::Double:
      return double_;
    case Type::String:
      return std::strtod(string_.c_str(), nullptr);
    default:
      return 0.0;
  }
}

std::string Value::asString() const {
  switch (type_) {
    case Type::Bool:
      return int_ ? "true" : "false";
    case Type::Int:
      return std::to_string(int_);
    case Type::Double: {
      char buf[64];
      // Seventeen significant digits let a finite double be read back unchanged, at the price of
      // 0.1 printing as 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.17g", double_);
      return buf;
    }
    case Type::String:
      return string_;
    default:
      return "";
  }
}

const ValueVector& Value::asValueVector() const {
  return vector_ ? *vector_ : kEmptyVector;
}

const ValueMap& Value::asValueMap() const {
  return map_ ? *map_ : kEmptyMap;
}

ValueVector& Value::asValueVector() {
  if (type_ != Type::Vector) *this = Value(ValueVector{});
  return *vector_;
}

ValueMap& Value::asValueMap() {
  if (type_ != Type::Map) *this = Value(ValueMap{});
  return *map_;
}

bool Value::operator==(const Value& other) const {
  // Nothing is converted: the int 1 and the double 1.0 differ.
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Null:
      return true;
    case Type::Bool:
    case Type::Int:
      return int_ == other.int_;
    case Type::Double:
      return double_ == other.double_;
    case Type::String:
      return string_ == other.string_;
    case Type::Vector:
      return *vector_ == *other.vector_;
    case Type::Map:
      return *map_ == *other.map_;
  }
  return false;
}

}  // namespace engine
