#pragma once
// The classes of sound, vibration and translation that scenes, templates and
// resources may name. The program calls Register at boot, before anything is
// loaded; a class left off this list cannot be loaded from a file.

class FeedbackTypes {
public:
    static void Register();
};
