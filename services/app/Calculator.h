#pragma once
// Comparisons and boolean operations chosen by designers (ad conditions,
// achievements, ad placements), with the marks that show them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace Lumetta {

class Calculator {
public:
    enum class CompareOperation : int32_t {
        Equal = 0,
        NotEqual = 1,
        Greater = 2,
        Less = 3,
        GreaterThanOrEqualTo = 4,
        LessThanOrEqualTo = 5,
    };
    enum class BooleanOperation : int32_t { And = 0, Or = 1, Xor = 2 };

    // For integers, reals, time spans: anything with == and <. An operation
    // value outside the enumeration logs "unexpected operation type {0}" and
    // gives true.
    template <class T>
    static bool Calculate(const T& value1, CompareOperation operation, const T& value2) {
        switch (operation) {
            case CompareOperation::Equal: return value1 == value2;
            case CompareOperation::NotEqual: return !(value1 == value2);
            case CompareOperation::Greater: return Sign(value1, value2) > 0;
            case CompareOperation::Less: return Sign(value1, value2) < 0;
            case CompareOperation::GreaterThanOrEqualTo: return Sign(value1, value2) >= 0;
            case CompareOperation::LessThanOrEqualTo: return Sign(value1, value2) <= 0;
        }
        ReportUnexpected(static_cast<int64_t>(operation));
        return true;
    }
    static bool Calculate(bool value1, BooleanOperation operation, bool value2);

    // "==", "!=", ">", "<", ">=", "<="; the empty text (and an error) for other values.
    static std::string ToMarkString(CompareOperation operation);
    // "EQ", "NOT", "GT", "LT", "GTE", "LTE"; likewise.
    static std::string ToShortString(CompareOperation operation);
    // The six marks in enumeration order.
    static const std::vector<std::string>& MarkStringListOfCompareOp();

private:
    template <class T>
    static int Sign(const T& a, const T& b) {
        if (a < b) return -1;
        if (b < a) return 1;
        return 0;
    }
    static void ReportUnexpected(int64_t value);
};

}  // namespace Lumetta

ENGINE_ENUM_NAMES(Lumetta::Calculator::CompareOperation, {"Equal", 0}, {"NotEqual", 1}, {"Greater", 2}, {"Less", 3},
                  {"GreaterThanOrEqualTo", 4}, {"LessThanOrEqualTo", 5})
ENGINE_ENUM_NAMES(Lumetta::Calculator::BooleanOperation, {"And", 0}, {"Or", 1}, {"Xor", 2})
