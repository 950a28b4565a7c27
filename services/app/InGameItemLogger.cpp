/*
 * Turns item gains and spends into analytics events. The skin and coin helpers fill in a type and
 * an id and end up in GetItem, the one place that sends; the consume variants negate the count on
 * the way, so the sign alone picks the event and the omission set.
 */
#include "services/app/InGameItemLogger.h"

#include "services/app/AnalyticsManager.h"
#include "services/app/DefaultEventKeys.h"

namespace Lumetta::Analytics {

InGameItemLogger& InGameItemLogger::Instance() {
    static InGameItemLogger logger;
    return logger;
}

void InGameItemLogger::GetItem(const std::string& itemType, const std::string& itemId, int32_t count) {
    if (count > 0) {
        if (getOmissions.contains(itemType)) return;
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::CreateGetAnyItemEventKey(itemType), itemId, count);
    } else if (count < 0) {
        // The two omission sets are independent: a type silenced for gains is still reported when
        // spent, unless it is in both.
        if (consumeOmissions.contains(itemType)) return;
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::CreateConsumeAnyItemEventKey(itemType), itemId,
                                               count);
    }
}

void InGameItemLogger::ConsumeItem(const std::string& itemType, const std::string& itemId, int32_t count) {
    // Spending 5 reaches GetItem as -5; a negative count passed here becomes a gain.
    GetItem(itemType, itemId, -count);
}

void InGameItemLogger::GetSkin(const std::string& skinId) { GetItem(InGameItemTypes::Skin, skinId, 1); }

void InGameItemLogger::GetVirtualCoin(int32_t coin) { GetItem(InGameItemTypes::VirtualCoin, DefaultCoinId, coin); }

void InGameItemLogger::ConsumeVirtualCoin(int32_t coin) {
    ConsumeItem(InGameItemTypes::VirtualCoin, DefaultCoinId, coin);
}

void InGameItemLogger::GetVirtualCoin(const std::string& coinType, int32_t coin) {
    GetItem(InGameItemTypes::VirtualCoin, coinType, coin);
}

void InGameItemLogger::ConsumeVirtualCoin(const std::string& coinType, int32_t coin) {
    ConsumeItem(InGameItemTypes::VirtualCoin, coinType, coin);
}

}  // namespace Lumetta::Analytics
