#pragma once
// The classes of the skins that scenes, templates and resources may name, and
// the methods their persistent events may call. The program calls Register at
// boot, before anything is loaded; a class left off this list cannot be loaded
// from a file.

class SkinTypes {
public:
    static void Register();
};
