#pragma once
// Shows the best score on the title: the translation of its text's language
// key followed by the number. Without a designer-set text it makes one from
// the UI template.

#include "engine/core/Ref.h"
#include "framework/core/Observer.h"
#include "framework/ui/BaseTextParts.h"

namespace Tavrin {

class BestScoreObserver : public Observer {
public:
    static constexpr const char* kTemplate = "TavrinTemplates/UI/BestScore";

    BestScoreObserver() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Preapre();
    void Notify() override;

    engine::Ref<BaseTextParts> scoreText;
};

}  // namespace Tavrin
