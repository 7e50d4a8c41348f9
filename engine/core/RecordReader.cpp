#include "engine/core/RecordReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ContentError.h"

namespace engine {

namespace {

using Json = nlohmann::json;

const Json& AsJson(const void* node) { return *static_cast<const Json*>(node); }

// Deeper than any record is authored; a deeper file is refused before it is built, so nothing that
// walks a value (the messages below, say) can run out of stack on it.
constexpr int kMaxDepth = 64;

// Writes `value` as dump() would, but stops once `out` holds `limit` characters: a huge or deep value
// costs no more than the part shown. Each level writes a bracket first, so the recursion stays within
// `limit` calls.
void AppendShown(const Json& value, std::string& out, size_t limit) {
    if (!value.is_structured()) {
        out += value.dump();
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    for (auto item = value.begin(); item != value.end() && out.size() < limit; ++item) {
        if (item != value.begin()) out += ',';
        if (object) out += Json(item.key()).dump() + ':';
        AppendShown(*item, out, limit);
    }
    out += object ? '}' : ']';
}

// The offending value as the author wrote it, cut short so a whole nested record never floods the
// message.
std::string Shown(const Json& value) {
    constexpr size_t kMaxShown = 40;
    std::string text;
    AppendShown(value, text, kMaxShown);
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown - 3) + "...";
    return text;
}

std::string Number(int value) { return std::to_string(value); }

std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

template <class T>
std::string OutsideText(T value, T lo, T hi) {
    return Number(value) + " is outside " + Number(lo) + " to " + Number(hi);
}

template <class T>
std::string OrderText(std::string_view minField, T min, T max) {
    return Number(max) + " is below " + std::string(minField) + " " + Number(min);
}

}  // namespace

void RecordReader::ParseText(std::string_view text, std::string_view source, void* record, ReadInto read) {
    Json document;
    // The parser calls this at every value; depth counts the lists and objects around it.
    const auto limitDepth = [source](int depth, Json::parse_event_t event, Json&) {
        if (depth >= kMaxDepth &&
            (event == Json::parse_event_t::array_start || event == Json::parse_event_t::object_start))
            throw ContentError(source, "",
                               "lists and objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        document = Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& error) {
        // A syntax error, or a number no double holds (1e400). Drop the library's
        // "[json.exception.parse_error.101] " tag, keep line and column.
        std::string_view what = error.what();
        if (const size_t tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
        throw ContentError(source, "", "invalid JSON: " + std::string(what));
    }
    RecordReader root(&document, source);
    read(root, record);
}

std::string RecordReader::PathOf(std::string_view field) const {
    std::string path;
    if (parent_) {
        path = parent_->PathOf({});
        if (index_ != kNoIndex) {
            path += '[' + std::to_string(index_) + ']';
        } else {
            if (!path.empty()) path += '.';
            path += name_;
        }
    }
    if (!field.empty()) {
        if (!path.empty() && field.front() != '[') path += '.';
        path += field;
    }
    return path;
}

void RecordReader::Fail(std::string_view field, std::string_view problem) const {
    throw ContentError(source_, PathOf(field), problem);
}

bool RecordReader::Has(std::string_view field) const {
    const Json& node = AsJson(node_);
    return node.is_object() && node.contains(field);
}

const void* RecordReader::Take(std::string_view field, bool required) {
    const Json& node = AsJson(node_);
    if (node.is_object()) {
        if (const auto found = node.find(field); found != node.end()) {
            taken_.push_back(&*found);
            return &*found;
        }
    }
    if (required) Fail(field, "missing field");
    return nullptr;
}

void RecordReader::Value(int& out) const {
    const Json& node = AsJson(node_);
    if (node.is_number_unsigned()) {
        const auto value = node.get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(value);
            return;
        }
    } else if (node.is_number_integer()) {
        const auto value = node.get<int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(value);
            return;
        }
    } else {
        Fail({}, "expected an integer, found " + Shown(node));
    }
    Fail({}, "expected a 32-bit integer, found " + Shown(node));
}

void RecordReader::Value(float& out) const {
    const Json& node = AsJson(node_);
    if (!node.is_number()) Fail({}, "expected a number, found " + Shown(node));
    const auto value = node.get<double>();
    if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) Fail({}, "number out of range: " + Shown(node));
    out = static_cast<float>(value);
}

void RecordReader::Value(bool& out) const {
    const Json& node = AsJson(node_);
    if (!node.is_boolean()) Fail({}, "expected true or false, found " + Shown(node));
    out = node.get<bool>();
}

void RecordReader::Value(std::string& out) const {
    const Json& node = AsJson(node_);
    if (!node.is_string()) Fail({}, "expected a string, found " + Shown(node));
    out = node.get_ref<const std::string&>();
}

size_t RecordReader::NameIndex(std::span<const std::string_view> names) const {
    const Json& node = AsJson(node_);
    if (!node.is_string()) Fail({}, "expected a name, found " + Shown(node));
    const std::string& name = node.get_ref<const std::string&>();
    if (const auto found = std::find(names.begin(), names.end(), name); found != names.end())
        return static_cast<size_t>(found - names.begin());
    std::string problem = "unknown value " + Shown(node) + " (one of ";
    for (size_t i = 0; i < names.size(); ++i) problem.append(i ? ", " : "").append(names[i]);
    problem += ')';
    Fail({}, problem);
}

void RecordReader::BeginRecord() const {
    const Json& node = AsJson(node_);
    if (!node.is_object()) Fail({}, "expected an object, found " + Shown(node));
}

void RecordReader::EndRecord() const {
    const Json& node = AsJson(node_);
    for (auto field = node.begin(); field != node.end(); ++field)
        if (std::find(taken_.begin(), taken_.end(), &*field) == taken_.end())
            Fail(field.key(), "unknown field");
}

size_t RecordReader::ListSize() const {
    const Json& node = AsJson(node_);
    if (!node.is_array()) Fail({}, "expected a list, found " + Shown(node));
    return node.size();
}

const void* RecordReader::Element(size_t index) const { return &AsJson(node_)[index]; }

void RecordReader::FailOutside(std::string_view field, int value, int lo, int hi) const {
    Fail(field, OutsideText(value, lo, hi));
}

void RecordReader::FailOutside(std::string_view field, float value, float lo, float hi) const {
    Fail(field, OutsideText(value, lo, hi));
}

void RecordReader::FailOrder(std::string_view minField, int min, std::string_view maxField, int max) const {
    Fail(maxField, OrderText(minField, min, max));
}

void RecordReader::FailOrder(std::string_view minField, float min, std::string_view maxField,
                             float max) const {
    Fail(maxField, OrderText(minField, min, max));
}

}  // namespace engine
