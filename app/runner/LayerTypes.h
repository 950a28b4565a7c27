#pragma once
// Every layer's registration list, called once, bottom layer first: the
// classes scenes, templates and resources may name, their persistent-event
// methods and the resource loaders. Each program calls it before it loads
// anything; app::Boot does so too.

namespace app {

class LayerTypes {
public:
    // Safe to call again; only the first call registers.
    static void RegisterAll();
};

}  // namespace app
