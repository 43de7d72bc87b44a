#pragma once
// A small JSON value with a strict reader and a writer. Strings are UTF-8; numbers are
// doubles written in the shortest form that reads back to the same double; objects keep
// the order of their members.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tolvanta {

class Json {
  public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default; // null
    Json(std::nullptr_t) {}
    Json(bool b) : Value_(b) {}
    Json(double x) : Value_(x) {}
    Json(int x) : Value_(double(x)) {}
    Json(const char* s) : Value_(std::string(s)) {}
    Json(std::string s) : Value_(std::move(s)) {}
    Json(Array a) : Value_(std::move(a)) {}
    Json(Object o) : Value_(std::move(o)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(Value_); }
    bool IsBool() const { return std::holds_alternative<bool>(Value_); }
    bool IsNumber() const { return std::holds_alternative<double>(Value_); }
    bool IsString() const { return std::holds_alternative<std::string>(Value_); }
    bool IsArray() const { return std::holds_alternative<Array>(Value_); }
    bool IsObject() const { return std::holds_alternative<Object>(Value_); }

    // The value of a kind; the caller checks the kind first.
    bool AsBool() const { return std::get<bool>(Value_); }
    double AsNumber() const { return std::get<double>(Value_); }
    const std::string& AsString() const { return std::get<std::string>(Value_); }
    const Array& AsArray() const { return std::get<Array>(Value_); }
    const Object& AsObject() const { return std::get<Object>(Value_); }

    // The member of an object with that key, or nullptr.
    const Json* Find(std::string_view key) const;

    // Appends a member to an object.
    Json& Add(std::string key, Json value);

  private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> Value_;
};

// Parses a whole text. Throws TolvantaError naming the line and column of the fault.
Json ParseJson(std::string_view text);

// Writes the value indented by two spaces per level; arrays of numbers stay on one line.
std::string WriteJson(const Json& value);

// A double in the shortest form that reads back to the same double.
std::string ShortestNumber(double x);

} // namespace tolvanta
