#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine {

class RecordReader;

// A record type reads itself field by field through a RecordReader; a default-made record holds the
// defaults that optional fields keep.
template <class T>
concept Record = std::default_initializable<T> && requires(T& record, RecordReader& reader) {
    record.Read(reader);
};

// Reads one authored record (a JSON object) into a record type without the record ever seeing the
// JSON library. Every value knows its path ("levels[3].platformType"), so anything wrong is thrown as
// a ContentError "<file>: <path>: <problem>". Fields the record never asked for are rejected once the
// record is done, so a misspelt name cannot silently leave a default in place.
//
// Values a field can hold: int, float, bool, std::string, a NamedEnum (written as its name), a nested
// Record, and a std::vector of any of these.
class RecordReader {
public:
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // Reads JSON text as one record; `source` names it in messages (usually its file name).
    template <Record R>
    static R Parse(std::string_view text, std::string_view source) {
        R record;
        ParseText(text, source, &record,
                  [](RecordReader& reader, void* out) { reader.Value(*static_cast<R*>(out)); });
        return record;
    }

    // A field that must be present.
    template <class T>
    void Read(std::string_view field, T& out) {
        RecordReader value(Take(field, true), *this, field);
        value.Value(out);
    }

    // A field that may be left out: then `out` keeps what it holds. Answers whether it was there.
    template <class T>
    bool ReadOptional(std::string_view field, T& out) {
        const void* node = Take(field, false);
        if (!node) return false;
        RecordReader value(node, *this, field);
        value.Value(out);
        return true;
    }

    // A required number that must lie in [lo, hi].
    template <class T>
    void ReadBetween(std::string_view field, T& out, T lo, T hi) {
        Read(field, out);
        if (!(lo <= out && out <= hi)) FailOutside(field, out, lo, hi);
    }

    // The two required ends of a range; the minimum may not lie above the maximum.
    template <class T>
    void ReadRange(std::string_view minField, T& min, std::string_view maxField, T& max) {
        Read(minField, min);
        Read(maxField, max);
        if (max < min) FailOrder(minField, min, maxField, max);
    }

    // Whether the record names the field; it still has to be read to count as known.
    bool Has(std::string_view field) const;

    // For checks a record makes itself. `field` is relative to this record ("levels[2].minLevel"
    // from the list's reader, say); empty means the record as a whole.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    // Full path of a field of this record, as messages show it.
    std::string PathOf(std::string_view field) const;
    std::string_view source() const { return source_; }

private:
    using ReadInto = void (*)(RecordReader&, void*);
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    RecordReader(const void* node, std::string_view source) : node_(node), source_(source) {}
    RecordReader(const void* node, const RecordReader& parent, std::string_view field)
        : node_(node), source_(parent.source_), parent_(&parent), name_(field) {}
    RecordReader(const void* node, const RecordReader& parent, size_t index)
        : node_(node), source_(parent.source_), parent_(&parent), index_(index) {}

    static void ParseText(std::string_view text, std::string_view source, void* record, ReadInto read);

    // The node of a field of this record, marked as used; null when absent and not required.
    const void* Take(std::string_view field, bool required);

    void Value(int& out) const;
    void Value(float& out) const;
    void Value(bool& out) const;
    void Value(std::string& out) const;

    template <NamedEnum E>
    void Value(E& out) const {
        out = static_cast<E>(NameIndex(EnumNames(E{})));
    }

    template <Record R>
    void Value(R& out) {
        BeginRecord();
        out.Read(*this);
        EndRecord();
    }

    template <class T>
    void Value(std::vector<T>& out) const {
        const size_t count = ListSize();
        out.clear();
        out.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            RecordReader element(Element(i), *this, i);
            T item{};
            element.Value(item);
            out.push_back(std::move(item));
        }
    }

    size_t NameIndex(std::span<const std::string_view> names) const;
    void BeginRecord() const;
    void EndRecord() const;
    size_t ListSize() const;
    const void* Element(size_t index) const;

    [[noreturn]] void FailOutside(std::string_view field, int value, int lo, int hi) const;
    [[noreturn]] void FailOutside(std::string_view field, float value, float lo, float hi) const;
    [[noreturn]] void FailOrder(std::string_view minField, int min, std::string_view maxField, int max) const;
    [[noreturn]] void FailOrder(std::string_view minField, float min, std::string_view maxField,
                                float max) const;

    const void* node_;  // the parsed JSON value; its type is known only to RecordReader.cpp
    std::string_view source_;
    const RecordReader* parent_ = nullptr;
    std::string_view name_;           // field name in the parent record, or
    size_t index_ = kNoIndex;         // position in the parent list
    std::vector<const void*> taken_;  // fields read so far, for the unknown-field check
};

}  // namespace engine
