/*
 * Keeps the record as one JSON text under a single preference key. Save and Load must agree on the
 * field names and on times being ticks or null. Load answers a default record when there is no
 * text or it does not read, so callers need no check.
 */
#include "kit/quill/AnalyticsRecord.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "kit/configuration/Json.h"
#include "kit/core/BoundedJson.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

namespace {

constexpr const char* kRecordKey = "com.tarvikgames.analytics.record";

// An absent time is written as null, which keeps its key present as Load requires.
Json TimeToJson(const std::optional<engine::DateTime>& time) {
    return time ? Json(time->Ticks()) : Json(nullptr);
}

std::optional<engine::DateTime> TimeFromJson(const Json& json) {
    if (json.is_null()) {
        return std::nullopt;
    }
    return engine::DateTime(json.get<int64_t>());
}

} // namespace

AnalyticsRecord AnalyticsRecord::Load() {
    const std::string text = engine::Prefs::GetString(kRecordKey);
    if (text.empty()) {
        return {};
    }
    try {
        const Json json = Tarvik::Sdk::Foundation::ParseBoundedJson(text);
        AnalyticsRecord record;
        // A missing field makes at() throw, and the partly filled record is dropped: level_id 7
        // without tutorial_step yields level 0, not 7.
        record.LevelId = json.at("level_id").get<int>();
        record.LevelStartTime = TimeFromJson(json.at("level_start_time"));
        record.TutorialStep = json.at("tutorial_step").get<int>();
        record.TutorialStepStartTime = TimeFromJson(json.at("tutorial_step_start_time"));
        record.TutorialStepCompletionTime = TimeFromJson(json.at("tutorial_step_completion_time"));
        return record;
    } catch (const std::exception& error) {
        engine::Log::Warning(
            std::string("The stored analytics record does not read and is started afresh: ") + error.what());
        return {};
    }
}

void AnalyticsRecord::Save() const {
    const Json json = {{"level_id", LevelId},
                       {"level_start_time", TimeToJson(LevelStartTime)},
                       {"tutorial_step", TutorialStep},
                       {"tutorial_step_start_time", TimeToJson(TutorialStepStartTime)},
                       {"tutorial_step_completion_time", TimeToJson(TutorialStepCompletionTime)}};
    engine::Prefs::SetString(kRecordKey, json.dump());
    engine::Prefs::Save();
}

} // namespace TarvikGames
