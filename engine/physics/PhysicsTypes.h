#pragma once
// The classes of the 3D physics layer that scenes, templates and resources may
// name. The program calls Register at boot, before anything is loaded; a class
// left off this list cannot be loaded from a file.

namespace engine {

class PhysicsTypes {
public:
    static void Register();
};

}  // namespace engine
