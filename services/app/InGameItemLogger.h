#pragma once
// Items the player gains or spends, as "{type}_get" and "{type}_consume"
// events with the item id and the quantity (negative for a spend).

#include <cstdint>
#include <set>
#include <string>

namespace Lumetta::Analytics {

struct InGameItemTypes {
    static constexpr const char* Skin = "skin";
    static constexpr const char* VirtualCoin = "virtualcoin";
};

class InGameItemLogger {
public:
    static constexpr const char* DefaultCoinId = "default";

    static InGameItemLogger& Instance();

    // count > 0 sends the get event, count < 0 the consume event with that
    // negative quantity, 0 nothing.
    void GetItem(const std::string& itemType, const std::string& itemId, int32_t count);
    void ConsumeItem(const std::string& itemType, const std::string& itemId, int32_t count);

    void GetSkin(const std::string& skinId);
    void GetVirtualCoin(int32_t coin);
    void ConsumeVirtualCoin(int32_t coin);
    void GetVirtualCoin(const std::string& coinType, int32_t coin);
    void ConsumeVirtualCoin(const std::string& coinType, int32_t coin);

    // Item types never reported.
    std::set<std::string> getOmissions;
    std::set<std::string> consumeOmissions;
};

}  // namespace Lumetta::Analytics
