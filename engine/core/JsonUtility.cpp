/*
 * Turns records into JSON text and back by letting a writer or reader visit the fields of a
 * RecordAccess, which the header's templates wrap around a plain record.
 */
#include "engine/core/JsonUtility.h"

#include "engine/core/JsonFields.h"

namespace engine {

std::string JsonUtility::ToJson(RecordAccess& record, bool prettyPrint) {
    OrderedJson out = OrderedJson::object();
    JsonFieldWriter writer(out);
    record.Visit(writer);
    return prettyPrint ? out.dump(4) : out.dump();
}

void JsonUtility::FromJsonOverwrite(std::string_view text, RecordAccess& record) {
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception& e) {
        throw JsonError(std::string("JSON parse error: ") + e.what());
    }
    if (!parsed.is_object()) throw JsonError("JSON parse error: expected an object of " + record.TypeName());
    std::vector<std::string> errors;
    JsonFieldReader reader(parsed, "", errors);
    record.Visit(reader);
    // The visit is over by now, so fields may already be changed; the header's template passes in
    // a copy where it can.
    if (!errors.empty()) throw JsonError("JSON value error: " + errors.front());
}

}  // namespace engine
