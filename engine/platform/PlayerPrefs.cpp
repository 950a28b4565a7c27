/*
 * Forwards the static calls to one PreferenceStore, opened when a call first needs it. The entry
 * check is held beside the store, so Open can give it to each store it makes. Saving runs in two
 * stages: the store hands its text to the SaveWriter, and FlushAndWait and Shutdown then drain
 * that writer.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/SaveWriter.h"

namespace engine {
namespace {
std::shared_ptr<PreferenceStore> g_store;
PreferenceStore::EntryCheck g_check;

std::shared_ptr<PreferenceStore> Open(const std::string& path) {
    auto store = std::make_shared<PreferenceStore>(path);
    if (g_check) store->SetEntryCheck(g_check);
    return store;
}
}  // namespace

PreferenceStore& PlayerPrefs::Store() {
    if (!g_store) g_store = Open(Files::Combine(DataFolder::Path(), kFileName));
    return *g_store;
}

void PlayerPrefs::SetEntryCheck(PreferenceStore::EntryCheck check) {
    g_check = std::move(check);
    if (g_store) g_store->SetEntryCheck(g_check);
}

void PlayerPrefs::SetStore(std::shared_ptr<PreferenceStore> store) { g_store = std::move(store); }

void PlayerPrefs::UseStoreAt(const std::string& directory) {
    Files::CreateDirectory(directory);
    // The store in use is replaced without a save, so pending changes that should be kept need a
    // Flush first.
    g_store = Open(Files::Combine(directory, kFileName));
}

bool PlayerPrefs::Shutdown() {
    if (!g_store) return true;
    // Save may just note a request, with the writer on or inside a batch; Flush then carries it
    // out.
    const bool saved = g_store->Save() && g_store->Flush();
    SaveWriter::Get().Drain();
    g_store.reset();
    return saved;
}

bool PlayerPrefs::Flush() { return Store().Flush(); }

bool PlayerPrefs::FlushAndWait() {
    // The result is that of the hand-over, taken before the wait.
    const bool handed = Store().Flush();
    SaveWriter::Get().Drain();
    return handed;
}

void PlayerPrefs::EndFrame() {
    // Tested directly, not through Store(), so a frame that uses no preferences does not open the
    // file.
    if (g_store) g_store->EndFrame();
    SaveWriter::Get().Poll();
}

void PlayerPrefs::BeginBatch() { Store().BeginBatch(); }
bool PlayerPrefs::EndBatch() { return Store().EndBatch(); }

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool PlayerPrefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
