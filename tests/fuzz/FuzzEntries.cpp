#include "tests/fuzz/FuzzEntries.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/runner/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/PointerTracker.h"
#include "engine/platform/ScriptInputSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "game/stages/LevelTable.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/NumberText.h"
#include "services/app/UserDataManager.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using Lumetta::NumberText;
using Lumetta::IOUtility::EncryptedPrefs;
using Lumetta::IOUtility::ReadStatus;

// A folder of this process for the files the entries write; gone at exit.
class WorkFolder {
public:
    WorkFolder() {
        std::error_code ec;
        // Saves sync to disk; in memory that costs nothing, and the fuzzer saves a lot.
        const fs::path shm = "/dev/shm";
        const fs::path base = fs::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0
                                  ? shm
                                  : fs::temp_directory_path(ec);
        path_ = base / ("dropstrike-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path_, ec);
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A sub-folder emptied of what an earlier input left there.
    fs::path Fresh(const char* name) const {
        std::error_code ec;
        const fs::path dir = path_ / name;
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        return dir;
    }

private:
    fs::path path_;
};

const WorkFolder& Work() {
    static const WorkFolder folder;
    return folder;
}

fs::path WriteInput(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A clean world for the loaders, with saved data kept away from the user's.
// Data assets make no objects but load the templates they name; keeping
// those between inputs saves reading every stage again.
class LoaderSession {
public:
    enum class Templates { Fresh, Kept };

    explicit LoaderSession(Templates templates = Templates::Fresh)
        : dir_(Work().Fresh("loader")), reset_(templates == Templates::Fresh) {
        if (reset_) engine::Runtime::Reset();
        engine::DataFolder::SetOverride((dir_ / "data").string());
        engine::PlayerPrefs::SetStore(std::make_shared<PreferenceStore>());
        // Scenes name layers by the project's names.
        app::LoadProjectSettings();
    }
    ~LoaderSession() {
        if (reset_) engine::Runtime::Reset();
        // Left with a store in memory: a null one would open the user's at the next use.
        engine::PlayerPrefs::SetStore(std::make_shared<PreferenceStore>());
        engine::DataFolder::ClearOverride();
    }
    fs::path Input(const uint8_t* data, size_t size) const { return WriteInput(dir_ / "Fuzz.json", data, size); }

private:
    fs::path dir_;
    bool reset_;
};

std::string Verdict(bool ok, const std::vector<std::string>& errors, const char* what) {
    if (ok && !errors.empty()) return std::string(what) + " succeeded with errors: " + errors.front();
    if (!ok && errors.empty()) return std::string(what) + " failed without an error";
    return {};
}

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

std::string SceneFile(const uint8_t* data, size_t size) {
    LoaderSession session;
    std::vector<std::string> errors;
    const bool ok = engine::ObjectReader::ReadScene(session.Input(data, size), errors);
    if (std::string v = Verdict(ok, errors, "the scene"); !v.empty()) return v;
    // A broken scene is all or nothing: none of its objects stays behind.
    if (!ok && engine::Runtime::Get().activeScene().rootCount() != 0) return "a broken scene left objects behind";
    return {};
}

std::string TemplateFile(const uint8_t* data, size_t size) {
    LoaderSession session;
    std::vector<std::string> errors;
    engine::GameObject* root = engine::ObjectReader::ReadTemplate(session.Input(data, size), errors);
    if (std::string v = Verdict(root != nullptr, errors, "the template"); !v.empty()) return v;
    if (root && root->scene() != &engine::Runtime::Get().templateStore()) return "a template left the template store";
    return {};
}

std::string TableFile(const uint8_t* data, size_t size) {
    LoaderSession session(LoaderSession::Templates::Kept);
    std::vector<std::string> errors;
    std::unique_ptr<engine::Object> asset =
        engine::Resources::ReadAssetFile(session.Input(data, size), typeid(LevelTable), nullptr, errors);
    if (std::string v = Verdict(asset != nullptr, errors, "the asset"); !v.empty()) return v;
    if (auto* table = dynamic_cast<LevelTable*>(asset.get())) {
        // The indices the game asks for: the first rows, the end, and far past it.
        const int32_t max = table->MaxLevel();
        for (int32_t n : {0, 1, max - 1, max, max + 1, std::numeric_limits<int32_t>::max()}) {
            if (n < 0) continue;
            if (max > 0 && !table->PickLevelInfo(n)) return "a table with rows gave no row for " + std::to_string(n);
        }
        table->Rearrange();
        if (table->MaxLevel() != max) return "rearranging changed the number of rows";
    }
    return {};
}

std::string PreferenceFile(const uint8_t* data, size_t size) {
    const fs::path dir = Work().Fresh("prefs");
    const fs::path file = WriteInput(dir / engine::PlayerPrefs::kFileName, data, size);
    PreferenceStore store(file.string());

    if (!fs::exists(file)) {
        // Refused: the damaged file is kept aside byte for byte and the store starts empty.
        if (store.KeyCount() != 0) return "a damaged store kept entries";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
                return ReadBytes(entry.path()) == std::string(reinterpret_cast<const char*>(data), size)
                           ? std::string()
                           : "the damaged store's copy differs from the file";
        return "a damaged store was not kept aside";
    }
    if (store.KeyCount() == 0) return {};

    // Re-setting a loaded entry to its own value marks the store changed, so
    // Save writes it again; what it writes must reopen as the same store.
    const std::string first = store.Keys().front();
    switch (store.TypeOf(first)) {
        case PreferenceStore::ValueType::String: store.SetString(first, store.GetString(first)); break;
        case PreferenceStore::ValueType::Int: store.SetInt(first, store.GetInt(first)); break;
        case PreferenceStore::ValueType::Float: store.SetFloat(first, store.GetFloat(first)); break;
        case PreferenceStore::ValueType::None: return "a listed key has no value";
    }
    if (!store.Save()) return "a loaded store could not be saved again";
    if (ReadBytes(file).size() != store.StoredSize()) return "the stored size differs from the saved text";

    PreferenceStore again(file.string());
    if (again.Keys() != store.Keys()) return "the saved store reopened with other keys";
    for (const std::string& key : store.Keys()) {
        if (again.TypeOf(key) != store.TypeOf(key)) return "the saved store changed the type of an entry";
        if (again.GetString(key) != store.GetString(key) || again.GetInt(key) != store.GetInt(key) ||
            !SameFloat(again.GetFloat(key), store.GetFloat(key)))
            return "the saved store changed the value of an entry";
    }
    return {};
}

std::string EncryptedEntry(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path dir = Work().Fresh("encrypted");
    // The same bytes are also the list of damaged entries found earlier,
    // which a damaged read extends.
    WriteInput(dir / EncryptedPrefs::DamagedEntriesFileName, data, size);
    engine::PlayerPrefs::UseStoreAt(dir.string());
    EncryptedPrefs::ResetDamageReports();
    struct Restore {
        ~Restore() {
            engine::PlayerPrefs::SetStore(std::make_shared<PreferenceStore>());
            EncryptedPrefs::ResetDamageReports();
        }
    } restore;
    const Lumetta::Enc& enc = EncryptedPrefs::enc();

    // The bytes as a stored value. The store refuses text that is not UTF-8,
    // and such an entry reads as missing.
    const std::string key = "fuzz";
    const std::string storedKey = EncryptedPrefs::StoredKey(key);
    const bool stored = engine::PlayerPrefs::SetString(storedKey, text);
    const std::optional<std::string> plain = enc.DecryptString(text);
    if (plain && enc.DecryptString(enc.EncryptString(*plain)) != plain) return "a deciphered text did not round-trip";
    const ReadStatus expected =
        !stored || text.empty() ? ReadStatus::Missing : (plain ? ReadStatus::Ok : ReadStatus::Damaged);

    ReadStatus status{};
    const std::string asText = EncryptedPrefs::LoadEncryptedString(key, "default", &status);
    if (status != expected) return "the text read gave the wrong status";
    if (status == ReadStatus::Ok && asText != *plain) return "the text read differs from the deciphered text";
    const int asInt = EncryptedPrefs::LoadEncryptedInt(key, 7, &status);
    if (status != expected) return "the integer read gave the wrong status";
    if (asInt != (status == ReadStatus::Ok ? NumberText::ParseInt(*plain).value_or(7) : 7))
        return "the integer read differs from the parsed text";
    const float asFloat = EncryptedPrefs::LoadEncryptedFloat(key, 0.5f, &status);
    if (status != expected) return "the real read gave the wrong status";
    if (!SameFloat(asFloat, status == ReadStatus::Ok ? NumberText::ParseFloat(*plain).value_or(0.5f) : 0.5f))
        return "the real read differs from the parsed text";
    EncryptedPrefs::LoadEncryptedBool(key, true, &status);
    if (status != expected) return "the bool read gave the wrong status";
    if (auto record = EncryptedPrefs::LoadEncryptedObject<Lumetta::UserDataManager::UserData>(key, &status)) {
        if (status != ReadStatus::Ok) return "a record was read from an entry that is not fine";
        record->FirstLoginDate();
        record->LastLoginDate();
    }
    // Read-and-save never writes over a damaged entry.
    EncryptedPrefs::LoadAndSaveEncryptedInt(key, 3, &status);
    if (expected == ReadStatus::Damaged && engine::PlayerPrefs::GetString(storedKey) != text)
        return "a damaged entry was written over";

    // The bytes as a value text: written, they read back as themselves.
    if (!EncryptedPrefs::SetEncryptedString("value", text)) return "a value text was refused";
    if (EncryptedPrefs::LoadEncryptedString("value", "default", &status) != text || status != ReadStatus::Ok)
        return "a value text did not read back";
    if (EncryptedPrefs::LoadEncryptedInt("value", 7) != NumberText::ParseInt(text).value_or(7))
        return "an integer text did not read back";
    EncryptedPrefs::LoadEncryptedObject<Lumetta::UserDataManager::UserData>("value", &status);
    return {};
}

std::string TouchScript(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::Parse(text, "fuzz.touch", &error);
    if (!script) return error.rfind("fuzz.touch:", 0) == 0 ? std::string() : "a refused script's error does not name it";
    if (!error.empty()) return "a script was read with an error: " + error;

    // What the reader promises: frames never go back, the finger is pressed
    // and released in turn, and every point is a number.
    bool down = false;
    std::int64_t frame = 0;
    for (const engine::InputScript::Event& e : script->events()) {
        if (e.frame < frame) return "a script's frames go back";
        frame = e.frame;
        if (!std::isfinite(e.pointer.x) || !std::isfinite(e.pointer.y)) return "a script holds a point that is no number";
        const bool press = e.pointer.type == engine::PointerEventType::Down;
        if (press == down) return "a script presses a pressed finger or moves a lifted one";
        if (press) down = true;
        if (e.pointer.type == engine::PointerEventType::Up || e.pointer.type == engine::PointerEventType::Cancel)
            down = false;
    }

    // Played back frame by frame, every event is handed over by the last
    // event's frame, and the tracker takes at most one press or release a frame.
    engine::ScriptInputSource source(*script);
    engine::PointerTracker tracker;
    size_t handed = 0;
    // The frames between far-apart events hand nothing over; only those that do are played.
    for (const engine::InputScript::Event& e : script->events()) {
        if (handed >= script->events().size()) break;
        const size_t before = tracker.Pending().size();
        source.Collect(e.frame, tracker.Pending());
        handed += tracker.Pending().size() - before;
        tracker.Advance();
    }
    if (!source.Finished() || handed != script->events().size()) return "playback lost events";
    for (size_t i = 0; i < script->events().size() + 1 && !tracker.Pending().empty(); ++i) tracker.Advance();
    if (!tracker.Pending().empty()) return "events stayed queued after playback";
    return {};
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"scene_file", &SceneFile},           {"template_file", &TemplateFile},
        {"table_file", &TableFile},           {"preference_file", &PreferenceFile},
        {"encrypted_entry", &EncryptedEntry}, {"touch_script", &TouchScript},
    };
    return targets;
}

}  // namespace fuzz
