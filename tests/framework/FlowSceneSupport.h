#pragma once
// One scene, loaded by name, for the game-flow tests.

#include <string>
#include <utility>
#include <vector>

#include "FrameworkUITestSupport.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "framework/core/FadeManager.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TitleTransfer.h"

namespace fwtest {

using namespace engine;
using namespace Tavrin;

// One scene, loaded by name: a canvas, a fade manager with its own full
// screen fade image on top, a button behind it, a game manager of class M
// and three panels.
template <class M>
class FlowScene : public FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        SceneManager::SetLoader([this](const std::string&) {
            Build();
            return true;
        });
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("Game"));
    }
    void Build() {
        BuildCanvas();
        GameObject* scene = Rect("Scene", canvas());
        scene->SetActive(false);
        GameObject* root = Rect("PanelSwitcher", scene->transform());
        for (auto [name, type] : {std::pair{"Title", PanelType::Title}, std::pair{"Game", PanelType::Game},
                                  std::pair{"Shop", PanelType::Shop}}) {
            Panel* panel = Rect(name, root->transform())->template AddComponent<Panel>();
            panel->panelType = type;
        }
        root->AddComponent<PanelSwitcher>();
        button = ImagePart<TitleTransfer>("Button", scene->transform(), {400, 200});
        fadeImage = ImagePart<ImageParts>("Fade", canvas(), {0, 0});
        fadeImage->template GetComponent<Image>()->SetRaycastTarget(false);
        GameObject* fadeObject = Rect("FadeManager", scene->transform());
        fadeObject->template AddComponent<FadeManager>()->background = fadeImage;
        manager = Rect("GameManager", scene->transform())->template AddComponent<M>();
        scene->SetActive(true);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& [type, panel] : PanelSwitcher::Instance()->PanelDict())
            if (panel->IsActive()) out.push_back(panel->gameObject()->name());
        return out;
    }

    M* manager = nullptr;
    TitleTransfer* button = nullptr;
    ImageParts* fadeImage = nullptr;
};

}  // namespace fwtest
