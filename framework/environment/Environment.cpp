/*
 * Passes the base asset's fields and then this asset's own to a visitor, each under a fixed name.
 * The names are plain strings, so renaming a member does not change what the visitor sees.
 */
#include "framework/environment/Environment.h"

namespace Tavrin {

void Environment::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("baseFont", baseFont);
    v("chinaFont", chinaFont);
    v("colorSchema", colorSchema);
    v("blockMat", blockMat);
    v("hookMat", hookMat);
    v("backgroundMat", backgroundMat);
    v("cubeMat", cubeMat);
    v("carMat", carMat);
    v("balloonMat", balloonMat);
    v("springStandMat", springStandMat);
    v("springMat", springMat);
    v("punchSpringMat", punchSpringMat);
    v("pillarCenterMat", pillarCenterMat);
    v("levelGaugeColor", levelGaugeColor);
    v("levelGaugeTextColor", levelGaugeTextColor);
}

}  // namespace Tavrin
