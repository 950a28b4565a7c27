#pragma once
// The classes of the framework that scenes, templates and resources may name,
// and the methods their persistent events may call. The program calls Register
// at boot, before anything is loaded; a class left off this list cannot be
// loaded from a file.

namespace Tavrin {

class FrameworkTypes {
public:
    static void Register();
};

}  // namespace Tavrin
