// Every class a scene or template names must be known to the type registry of
// the programs that load them: a class left off its layer's registration list
// would only show as a broken scene at run time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

// The "type" of every entry of every "components" list, at any depth.
void CollectTypes(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "components" && value.is_array()) {
                for (const auto& component : value)
                    if (component.is_object() && component.contains("type") && component["type"].is_string())
                        out.insert(component["type"].get<std::string>());
            }
            CollectTypes(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& element : node) CollectTypes(element, out);
    }
}

TEST(AssetTypes, EveryComponentTheScenesAndTemplatesNameIsRegistered) {
    const fs::path assets = fs::path(DS_SOURCE_DIR) / "assets";
    std::vector<std::string> unknown;
    std::set<std::string> seen;
    int files = 0;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const auto json = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(json.is_discarded()) << entry.path();
            ++files;
            std::set<std::string> types;
            CollectTypes(json, types);
            for (const std::string& type : types) {
                seen.insert(type);
                const engine::TypeRegistry::Entry* known = engine::TypeRegistry::Find(type);
                if (!known || !known->isComponent)
                    unknown.push_back(fs::relative(entry.path(), assets).string() + ": " + type);
            }
        }
    }
    // The walk itself must have found the scene and the templates.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(seen.count("MeshRenderer") && seen.count("RectTransform") && seen.count("BasePin"));
    std::string list;
    for (const std::string& u : unknown) list += "\n  " + u;
    EXPECT_TRUE(unknown.empty()) << "named but not registered:" << list;
}

}  // namespace
