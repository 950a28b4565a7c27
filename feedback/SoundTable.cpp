/*
 * Exposes the designer's sound rows to the field visitor and finds a kind's clip by scanning them
 * in order.
 */
#include "feedback/SoundTable.h"

void SoundTable::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("soundList", soundList);
}

engine::AudioClip* SoundTable::GetSound(AudioClipType clipType) const {
    // A matching row without a clip also ends the search, even if a later row of that kind has
    // one.
    for (const SoundInfo& info : soundList)
        if (info.type == clipType) return info.clip.get();
    return nullptr;
}
