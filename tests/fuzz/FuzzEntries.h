#pragma once
// One entry per fuzz target. Each takes any bytes and reads them the way the
// game reads the file or entry they stand for; it must not crash, leak or
// hang, and it checks what must hold for every input. The libFuzzer programs
// in fuzz/ call these, and the test program replays the kept inputs
// (fuzz/corpus/<name>/, fuzz/regressions/<name>/) through the same code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Empty when every check held, else what went wrong.
using Entry = std::string (*)(const uint8_t* data, size_t size);

// A scene file, read with its hooks running, as the validator reads it.
std::string SceneFile(const uint8_t* data, size_t size);
// An object template file, read into the template store.
std::string TemplateFile(const uint8_t* data, size_t size);
// A data asset file (level tables and the like); untyped text reads as a level table.
std::string TableFile(const uint8_t* data, size_t size);
// The preference store's file, opened, saved again and reopened.
std::string PreferenceFile(const uint8_t* data, size_t size);
// An enciphered entry's stored text read back as every value kind, the same
// bytes as a value text written and read back, and as the list of damaged
// entries kept beside the store.
std::string EncryptedEntry(const uint8_t* data, size_t size);
// A touch script as --input reads it, then played back through the pointer tracker.
std::string TouchScript(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // folder name under fuzz/corpus and fuzz/regressions
    Entry entry;
};
const std::vector<Target>& Targets();

}  // namespace fuzz
