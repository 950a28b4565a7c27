#include "services/app/ServiceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "services/app/Achievement.h"
#include "services/app/AchievementManager.h"
#include "services/app/AchievementWrapper.h"
#include "services/app/AnalyticsSettings.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/CrossPromotionAdManager.h"
#include "services/app/CrossPromotionAdPlayer.h"
#include "services/app/CrossPromotionAdSettings.h"
#include "services/app/MainThreadActionContainer.h"
#include "services/app/PayCoinAchievement.h"
#include "services/app/RateDialog.h"
#include "services/app/RateManager.h"
#include "services/app/RateStar.h"
#include "services/app/ReengagementNotificationManager.h"
#include "services/app/RemoteConfigManager.h"
#include "services/app/UIVideoPlayer.h"
#include "services/app/UserDataManager.h"

void Lumetta::ServiceTypes::Register() {
    engine::TypeRegistry::Register<Lumetta::Achievement>();
    engine::TypeRegistry::Register<Lumetta::AchievementManager>();
    engine::TypeRegistry::Register<Lumetta::AchievementWrapper>();
    engine::TypeRegistry::Register<Lumetta::Analytics::AnalyticsSettings>();
    engine::TypeRegistry::Register<Lumetta::ApplicationStatusDetector>();
    engine::TypeRegistry::Register<Lumetta::CrossPromotionAdManager>();
    engine::TypeRegistry::Register<Lumetta::CrossPromotionAdPlayer>();
    engine::TypeRegistry::Register<Lumetta::CrossPromotionAdSettings>();
    engine::TypeRegistry::Register<Lumetta::MainThreadActionContainer>();
    engine::TypeRegistry::Register<Lumetta::PayCoinAchievement>();
    engine::TypeRegistry::Register<Lumetta::RateDialog>();
    engine::TypeRegistry::Register<Lumetta::RateManager>();
    engine::TypeRegistry::Register<Lumetta::RateStar>();
    engine::TypeRegistry::Register<Lumetta::ReengagementNotificationManager>();
    engine::TypeRegistry::Register<Lumetta::RemoteConfig::RemoteConfigManager>();
    engine::TypeRegistry::Register<Lumetta::UIVideoPlayer>();
    engine::TypeRegistry::Register<Lumetta::UserDataManager>();
}
