/*
 * Gives the chest room one place to read and write the saved key count.
 */
#pragma once
// The chest keys held (0 to 3), saved as "ChestKeyCount".

#include <string>

#include "framework/core/SingletonComponent.h"

namespace Tavrin::ChestRoom {

class ChestKeyManager : public SingletonComponent<ChestKeyManager> {
public:
    static constexpr int kMaxKeyCount = 3;

    ChestKeyManager() { SetFrameHooks(0); }

    void Awake() override;

    int GetCurrentKeyCount() const;
    // Writes count as given; KeyList::Increase caps it at three beforehand.
    void SaveCurrentKeyCount(int count) const;
    void UpdateKeyCount(int count) const { SaveCurrentKeyCount(count); }

    // Changing this key leaves a count saved under the old one unread.
    std::string ChestKeyCountKey = "ChestKeyCount";
};

}  // namespace Tavrin::ChestRoom
