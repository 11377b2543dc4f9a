/*
 * Builds the JSON body of the configuration request. The constructor fills the three version and
 * agent strings, the caller sets the remaining fields, and ToJson then turns the whole struct into
 * one object with short keys.
 */
#include "kit/variantry/PostConfigRequestBody.h"

#include "kit/core/ApplicationInfo.h"
#include "kit/core/SdkInfo.h"
#include "kit/variantry/Base64JsonConverter.h"

namespace Tarvik::Sdk::Variantry {

using Configuration::Json;

PostConfigRequestBody::PostConfigRequestBody()
    : UserAgent(Foundation::ApplicationInfo::UserAgent()),
      AppVersion(Foundation::ApplicationInfo::ApplicationVersion()),
      SdkVersion(Foundation::SdkInfo::GetModuleVersionString("com.tarvikgames.sdk-core")) {}

Json PostConfigRequestBody::ToJson() const {
    Json json = Json::object();
    json["ua"] = UserAgent;
    json["av"] = AppVersion;
    json["sv"] = SdkVersion;
    json["ti"] = TokenId;
    json["dbg"] = Base64JsonConverter::Write(DebugParameter ? std::optional<Json>(DebugParameter->ToJson())
                                                            : std::nullopt);
    // The explicit null keeps the key in the body when there is no hash, so no hash goes out as
    // "ch": null, distinct from an empty string.
    json["ch"] = ConfigHash ? Json(*ConfigHash) : Json(nullptr);
    json["di"] = UserId;
    json["attrs"] = Attributes;
    json["env"] = EnvironmentName ? Json(*EnvironmentName) : Json(nullptr);
    return json;
}

} // namespace Tarvik::Sdk::Variantry
