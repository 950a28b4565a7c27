/*
 * Looks up a clip by walking the table's rows in order, so a later duplicate of a kind is ignored.
 */
#include "feedback/SoundTable.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SoundTable)

void SoundTable::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("soundList", soundList);
}

engine::AudioClip* SoundTable::GetSound(AudioClipType clipType) const {
    for (const SoundInfo& info : soundList)
        if (info.type == clipType) return info.clip.get();
    return nullptr;
}
