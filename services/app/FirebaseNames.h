/*
 * String constants for code that builds Firebase events. The text is what gets reported, so
 * editing a value, unlike renaming a constant, changes the recorded name and breaks the match with
 * Firebase's predefined ones.
 */
#pragma once
// Firebase Analytics' predefined event and parameter names.

namespace Lumetta::Analytics::FirebaseNames {

inline constexpr const char* EventTutorialBegin = "tutorial_begin";
inline constexpr const char* EventTutorialComplete = "tutorial_complete";
inline constexpr const char* EventPostScore = "post_score";
inline constexpr const char* EventUnlockAchievement = "unlock_achievement";

inline constexpr const char* ParameterSuccess = "success";
inline constexpr const char* ParameterScore = "score";
inline constexpr const char* ParameterLevelName = "level_name";
inline constexpr const char* ParameterAchievementId = "achievement_id";
inline constexpr const char* ParameterQuantity = "quantity";

}  // namespace Lumetta::Analytics::FirebaseNames
