/*
 * Answers from one process-wide slot that starts empty, so Request() gives nothing until
 * SetStandIn() fills it.
 */
#include "engine/platform/AdvertisingId.h"

namespace engine {
namespace {

std::optional<AdvertisingId::Answer>& StandIn() {
    static std::optional<AdvertisingId::Answer> answer;
    return answer;
}

}  // namespace

std::optional<AdvertisingId::Answer> AdvertisingId::Request() { return StandIn(); }
void AdvertisingId::SetStandIn(std::optional<Answer> answer) { StandIn() = std::move(answer); }

}  // namespace engine
