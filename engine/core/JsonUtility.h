#pragma once
// The JSON serialiser for plain records (saved data, remote values): compact
// text, one member per field in declaration order, enums as numbers, and
// FromJsonOverwrite that leaves members absent from the text unchanged.
// Malformed text or a member of the wrong kind throws JsonError.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace engine {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonUtility {
public:
    template <FieldRecord T>
    static std::string ToJson(const T& record, bool prettyPrint = false) {
        RecordAccessOf<T> access(const_cast<T&>(record));
        return ToJson(access, prettyPrint);
    }
    template <FieldRecord T>
    static T FromJson(std::string_view text) {
        T record{};
        FromJsonOverwrite(text, record);
        return record;
    }
    template <FieldRecord T>
    static void FromJsonOverwrite(std::string_view text, T& record) {
        if constexpr (std::is_copy_assignable_v<T>) {
            // A bad text leaves the record as it was, not half filled.
            T copy = record;
            RecordAccessOf<T> access(copy);
            FromJsonOverwrite(text, access);
            record = std::move(copy);
        } else {
            RecordAccessOf<T> access(record);
            FromJsonOverwrite(text, access);
        }
    }

    static std::string ToJson(RecordAccess& record, bool prettyPrint);
    static void FromJsonOverwrite(std::string_view text, RecordAccess& record);
};

}  // namespace engine
