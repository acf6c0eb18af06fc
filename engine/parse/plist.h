#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One value of an XML property list. Integers and reals stay apart so that a reader can tell them
// apart, but number() answers for both because files written by hand mix them freely.
class PlistValue {
  public:
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue, std::less<>>;
    using Data = std::variant<bool, std::int64_t, double, std::string, Array, Dict>;

    PlistValue() = default;
    explicit PlistValue(Data data) : content(std::move(data)) {}

    const Data& data() const { return content; }
    const Dict* dict() const { return std::get_if<Dict>(&content); }
    const Array* array() const { return std::get_if<Array>(&content); }
    const std::string* string() const { return std::get_if<std::string>(&content); }
    std::optional<double> number() const;

    // The entry of a dictionary value, or null when this is no dictionary or lacks the key.
    const PlistValue* find(std::string_view key) const;

  private:
    Data content = false;
};

struct PlistParse {
    std::optional<PlistValue> root;  // empty when the text is no property list
    std::string error;               // why, when root is empty
};

// Reads the text of an XML property list (<plist><dict>...</dict></plist>). <data> and <date>
// are kept as their text. Never throws; any fault in the text gives an empty root and a reason.
PlistParse parsePlist(std::string_view text);

}  // namespace engine
