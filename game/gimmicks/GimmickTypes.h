#pragma once
// The classes of the gimmicks that scenes, templates and resources may name.
// The program calls Register at boot, before anything is loaded; a class left
// off this list cannot be loaded from a file.

class GimmickTypes {
public:
    static void Register();
};
