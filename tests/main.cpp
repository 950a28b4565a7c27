#include <gtest/gtest.h>

#include "app/runner/LayerTypes.h"
#include "engine/core/Log.h"
#include "feedback/ServiceTexts.h"
#include "game/stages/GameLinks.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; printing it only buries failures.
    if (!std::getenv("DS_TEST_LOG")) engine::Log::SetPrintEnabled(false);
    // As the game does at boot: the lower layers reach the game through these.
    app::LayerTypes::RegisterAll();
    GameLinks::Install();
    ServiceTexts::Install();
    return RUN_ALL_TESTS();
}
