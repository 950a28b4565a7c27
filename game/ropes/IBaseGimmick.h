#pragma once
// A stage gimmick: started when its stage has slid in, stopped when the stage
// is cleared. Stages find gimmicks among the components below them.

class IBaseGimmick {
public:
    virtual ~IBaseGimmick() = default;
    virtual void Active() = 0;
    virtual void FinishGimmick() = 0;
};
