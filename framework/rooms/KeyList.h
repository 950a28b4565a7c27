#pragma once
// The three chest-key icons, lit for the keys held. Credits are saved at
// once; keys used in the chest room are only shown as used.

#include <vector>

#include "engine/core/Ref.h"
#include "framework/pooling/Spawner.h"
#include "framework/rooms/KeyIcon.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin::ChestRoom {

class KeyList : public ImageParts {
public:
    static constexpr int kIconCount = 3;

    void Fields(engine::FieldVisitor& v) override;

    // Three icons from the spawner, lit up to the saved key count.
    void Prepare();
    // Lights the next icons and saves the count (at most three).
    void Increase(int amount);
    // Dims the last lit icon; the saved count is left as it is.
    void Use();
    bool HasKey() const { return keyCount > 0; }
    bool HasKeyAll() const { return keyCount > 2; }
    // Lit icons bounce again.
    void ShowKeys();

    int KeyCount() const { return keyCount; }
    const std::vector<engine::Ref<KeyIcon>>& Icons() const { return keyIconList; }

    // Designer-set.
    engine::Ref<Spawner> keySpawner;

private:
    int keyCount = 0;
    std::vector<engine::Ref<KeyIcon>> keyIconList;
};

}  // namespace Tavrin::ChestRoom
