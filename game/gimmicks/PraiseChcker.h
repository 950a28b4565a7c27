#pragma once
// An invisible volume that cheers when a ball flies through it at 15 units
// per second or faster (measured over two frames): its word pops up above
// the volume. isAlways praises every entry; isOnlyOnce switches the volume
// off after its first word.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/gimmicks/PraiseWord.h"

class PraiseChcker : public engine::Behaviour {
public:
    static constexpr float PraiseSpeed = 15.0f;
    static constexpr float SpeedTolerance = 1e-4f;

    PraiseChcker() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Routine CalcSpeed(engine::Transform* opp);
    // Praises at the volume's own position; pos is not used.
    void Show(const engine::Vector3& pos);
    // RANDOM draws YEAH, COOL or WOOHOO; values outside the table give "".
    static std::string WordToStr(PraiseWord word);

    // Designer-set.
    PraiseWord wordType = PraiseWord::RANDOM;
    bool isAlways = false;
    bool isOnlyOnce = false;
};
