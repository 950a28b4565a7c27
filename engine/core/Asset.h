#pragma once
// A designer-set data object loaded by path (level tables, settings, skin
// tables). Assets live for the whole run; scene loads do not touch them.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    virtual void Fields(FieldVisitor& visitor);
    // After the fields are read; a place to build look-up tables.
    virtual void OnLoaded() {}
};

}  // namespace engine
