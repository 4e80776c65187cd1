#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pomki {

// A JSON value built for output (the state dump). Objects keep insertion
// order and numbers are formatted once, shortest round-trip form, so the same
// state always prints the same bytes.
class Json {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Json() = default;
    static Json Null() { return {}; }
    static Json Bool(bool b);
    static Json Int(int64_t v);
    static Json Float(float v);  // shortest text that reads back as this float
    static Json Double(double v);
    static Json String(std::string_view s);
    static Json Array();
    static Json Object();

    Kind kind() const { return kind_; }
    // Arrays.
    Json& Push(Json value);
    size_t size() const { return items_.size(); }
    // Objects: appends (keys are not checked for repeats).
    Json& Set(std::string_view key, Json value);

    std::string ToString(bool pretty = false) const;
    void Write(std::string& out, bool pretty, int indent = 0) const;

  private:
    template <class F>
    static Json Shortest(F v);

    Kind kind_ = Kind::Null;
    std::string text_;  // number text, string content, or "true"/"false"
    std::vector<std::pair<std::string, Json>> items_;  // keys empty for arrays
};

void AppendJsonString(std::string& out, std::string_view s);

}  // namespace pomki
